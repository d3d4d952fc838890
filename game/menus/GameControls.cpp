/*
 * Finds the three board buttons below its own object and initialises them; all three must exist
 * there.
 */
#include "game/menus/GameControls.h"

#include "engine/core/GameObject.h"

void GameControls::Initialize() {
    SetGameManagerLink();
    btnPlay = gameObject->GetComponentInChildren<GameTimeControl>(true);
    btnCamp = gameObject->GetComponentInChildren<BonfireGameControl>(true);
    btnTobrin = gameObject->GetComponentInChildren<TobrinGameControl>(true);
    btnPlay->Initialize();
    btnCamp->Initialize();
    btnTobrin->Initialize();
}
