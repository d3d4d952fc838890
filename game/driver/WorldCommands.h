#pragma once
// The world's part of the headless driver: the commands "tap-cell X Y", "tap-world X Y" and
// "load-level N" (test tooling: the shipped level N, as its restart loads it), and the state
// sections "map" and "pointPanel".
#include "game/scene/SceneContext.h"

void RegisterWorldCommands(SceneContext& ctx);
