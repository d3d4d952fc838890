#pragma once
// Base of the three board buttons (play/pause, camp, hero): one press action, and the lock
// that keeps the buttons unusable during the first-run tutorial until it unlocks them.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/core/GameComponent.h"

class MenuButtonControl : public GameComponent {
public:
    engine::Ref<engine::ui::Button> _btn;

    virtual void Initialize();
    virtual void SetActive() { _btn->interactable = true; }
    virtual void SetInActive() { _btn->interactable = false; }

protected:
    virtual void OnClick() {}
};
