#pragma once
// The camp button: opens the camp panel.
#include "game/menus/MenuButtonControl.h"

class BonfireGameControl : public MenuButtonControl {
protected:
    void OnClick() override;
};
