#pragma once
// The in-game menu (gm->menu): the board's button row and the settings and help strip. The main
// board initialises it last of its parts; the tutorial unlocks every button when it ends.
#include "engine/core/Object.h"
#include "game/core/GameComponent.h"

class GameControls;
class SettingsButtonsControl;

class MenuControl : public GameComponent {
public:
    engine::Ref<GameControls> controls;
    engine::Ref<SettingsButtonsControl> settings;

    void Initialize();
    // Makes the camp, hero and play buttons usable.
    void EnableAll();
};
