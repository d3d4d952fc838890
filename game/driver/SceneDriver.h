#pragma once
// The headless driver's part of a built scene: every script command and state section that reads
// or steers the scene's parts, registered from the parts once the scene is built. The sections
// are registered in the order the "state" line lists them.
#include "game/scene/SceneContext.h"

void RegisterSceneDriver(SceneContext& ctx);
