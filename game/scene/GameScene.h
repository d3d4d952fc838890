#pragma once
// The composition root: builds the whole game scene through the subsystem builders. The app and
// the tests both build the game through here.
#include "game/scene/SceneContext.h"

class GameScene {
public:
    // Builds every object, checks that every part the links reach is there (a missing one throws
    // naming it, unless the options allow it) and wakes the scene (which runs the GameManager's
    // start-up).
    static SceneContext Build(engine::Scene& scene, const SceneOptions& options);
};
