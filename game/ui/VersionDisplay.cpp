/*
 * Fills the Text on its own object, linking the manager first because the build part is read
 * through gm.
 */
#include "game/ui/VersionDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

void VersionDisplay::Awake() {
    SetGameManagerLink();
    auto& label = engine::Require(gameObject->GetComponent<engine::ui::Text>(), "label");
    label.text = "Version: " + GameManager::ApplicationVersion() + "." + gm->build;
}
