#pragma once
// The hero button: opens the hero panel (in the tutorial it first clears the tutorial's text).
#include "game/menus/MenuButtonControl.h"

class TobrinGameControl : public MenuButtonControl {
protected:
    void OnClick() override;
};
