/*
 * Initialises the settings strip but not the button row, and unlocks the three board buttons
 * together.
 */
#include "game/menus/MenuControl.h"

#include "game/menus/GameControls.h"
#include "game/menus/SettingsButtonsControl.h"

void MenuControl::Initialize() {
    SetGameManagerLink();
    settings->Initialize();
}

void MenuControl::EnableAll() {
    controls->btnCamp->SetActive();
    controls->btnTobrin->SetActive();
    controls->btnPlay->SetActive();
}
