/*
 * Copies the main font's name once and stamps it on labels when asked, so labels added after a
 * walk keep their own font until SetFont reaches them.
 */
#include "game/core/FontsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

void FontsManager::Initialize() {
    GameManager& gm = engine::Require(GameManager::instance, "GameManager");
    // Relies on InitManagers having run links.initializeContent first.
    mainFont = gm.links.mainFont();
}

void FontsManager::SetMainFontForAllObjects(engine::GameObject* root) {
    for (auto& child : root->children()) {
        SetFont(child.get());
        if (child->childCount() > 0) SetMainFontForAllObjects(child.get());
    }
}

void FontsManager::SetFont(engine::GameObject* child) {
    auto* label = child->GetComponent<engine::ui::Text>();
    if (!label || label->richText) return;
    label->font = mainFont;
    label->fontStyle = engine::ui::FontStyle::Normal;
}
