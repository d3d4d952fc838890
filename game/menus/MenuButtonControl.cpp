/*
 * Binds the button to the virtual OnClick, so a subclass need only override that, and locks it on
 * a first run.
 */
#include "game/menus/MenuButtonControl.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

void MenuButtonControl::Initialize() {
    SetGameManagerLink();
    _btn = GetComponent<engine::ui::Button>();
    _btn->onClick.RemoveAllListeners();
    _btn->onClick.AddListener(this, &MenuButtonControl::OnClick);
    _btn->interactable = !gm->isFirstRun;
}
