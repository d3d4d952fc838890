#pragma once
// Scene data of the world that the builder, the driver and the tests share: the names of the
// tile-map objects (the keys in every map file), the extent every shipped level lies in, the
// cover's extent around it and a few template values.
#include "engine/core/Math.h"
#include "engine/tilemap/BoundsInt.h"

struct WorldLayout {
    static constexpr const char* kGroundMapName = "Ground";
    static constexpr const char* kObstaclesMapName = "Obstacles";
    static constexpr const char* kCoverMapName = "Cover";

    static constexpr int kMapsCount = 4;

    // Every shipped level lies in these cells (x -6..6, y -9..9).
    static constexpr engine::BoundsInt kLevelBounds{{-6, -9, 0}, {13, 19, 1}};
    // The cover spans the level and one more cell on every side.
    static constexpr engine::BoundsInt kCoverBounds{{-7, -10, 0}, {15, 21, 1}};

    // A stump from a shipped map holds this much wood and needs these hours.
    static constexpr int kStumpWood = 5;
    static constexpr float kStumpHours = 1;

    // Game seconds between two steps of the cover sequences.
    static constexpr float kCoverStepSeconds = 0.05f;
};
