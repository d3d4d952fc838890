/*
 * Ties a toggle to a setting by type alone: Initialize keeps no reference to the item, and
 * ChangeValue finds it again through gm->settings.
 */
#include "game/core/GameSettingItemView.h"

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"

void GameSettingItemView::Initialize(SettingItem& item) {
    SetGameManagerLink();
    _toggle->onValueChanged.AddListener(this, &GameSettingItemView::ChangeValue);
    _caption->text = item.GetCaption();
    // Set before SetIsOn, which can run ChangeValue at once; with _type still PATHLINE the value
    // would be stored in the wrong item.
    _type = item.GetItemType();
    _toggle->SetIsOn(item.Value());
}

void GameSettingItemView::ChangeValue(bool value) {
    engine::Debug::Log("Change value");
    engine::Require(gm->settings->GetItemByType(_type), "setting item").Value(value);
    if (_type == SettingItemType::SOUND) gm->links.changeSound(value);
    if (_type == SettingItemType::MUSIC) gm->links.changeMusic(value);
    gm->links.playButtonSound();
}
