#include "game/menus/MenuButtonControl.h"

#include "game/core/GameManager.h"

void MenuButtonControl::Initialize() {
    SetGameManagerLink();
    _btn.object = gameObject;
    _btn.RemoveAllListeners();
    _btn.SetOnClick([this] { OnClick(); });
    _btn.interactable = !gm->isFirstRun;
}
