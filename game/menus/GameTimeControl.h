#pragma once
// The play/pause button: shows the pause icon while the game runs and the play icon while it is
// stopped, and its press does the opposite. In the tutorial a press also tells the tutorial and
// locks the button until the tutorial's next step.
#include "engine/ui/Image.h"
#include "game/menus/MenuButtonControl.h"

class GameTimeControl : public MenuButtonControl {
public:
    engine::Ref<engine::ui::Image> btnImage;

    void Initialize() override;
    void SetState();

private:
    void OnPlay();
    void OnPause();
};
