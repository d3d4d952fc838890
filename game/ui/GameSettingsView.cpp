/*
 * Builds a row per option under the container on opening and clears the container on closing.
 * Every child of the container is treated as a row, so other objects placed there would be
 * destroyed too.
 */
#include "game/ui/GameSettingsView.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettingItemView.h"
#include "game/core/GameSettings.h"

void GameSettingsView::Initialize() {
    DialogPanel::Initialize();
    // Clearing first keeps a repeated Initialize from running OnClose twice per click.
    _btnClose->onClick.RemoveAllListeners();
    _btnClose->onClick.AddListener(this, &GameSettingsView::OnClose);
}

void GameSettingsView::ShowSettings() {
    for (auto& item : gm->settings->GetOptionList()) {
        engine::GameObject* row = engine::Instantiate(_template, container->GetPosition(), container.get());
        engine::Require(row->GetComponent<GameSettingItemView>(), "settings row view").Initialize(item);
        row->name = SettingItemTypeName(item.GetItemType());  // a path for the driver: ".../Rows/MUSIC"
    }
    Show();
}

void GameSettingsView::OnClose() {
    std::vector<engine::GameObject*> rows;
    // The pointers are gathered first so that the child list is not walked while rows are being
    // destroyed.
    for (auto& child : container->children()) rows.push_back(child.get());
    for (auto* row : rows) engine::Destroy(row);
    DialogPanel::OnClose();
}
