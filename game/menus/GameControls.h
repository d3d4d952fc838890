#pragma once
// The row of the three board buttons; found below its own object when it initialises.
#include "engine/core/Object.h"
#include "game/core/GameComponent.h"
#include "game/menus/BonfireGameControl.h"
#include "game/menus/GameTimeControl.h"
#include "game/menus/TobrinGameControl.h"

class GameControls : public GameComponent {
public:
    engine::Ref<GameTimeControl> btnPlay;
    engine::Ref<BonfireGameControl> btnCamp;
    engine::Ref<TobrinGameControl> btnTobrin;

    void Initialize();
};
