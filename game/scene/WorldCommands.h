#pragma once
// The world's part of the headless driver: the commands "tap-cell X Y" and "tap-world X Y",
// and the state sections "map" and "pointPanel".
#include "game/scene/SceneContext.h"

void RegisterWorldCommands(SceneContext& ctx);
