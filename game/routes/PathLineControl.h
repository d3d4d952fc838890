#pragma once
// The route on the map: one line per leg and a duration marker with the leg's game hours, and
// the trip total passed to the trip panel. The route control redraws it whenever a request
// completes and at every step of the walk; every drawing replaces the one before, and the night
// and the clearing of the route remove it. Owns the drawn objects as its children.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/pathfinding/ABPath.h"
#include "game/core/GameComponent.h"

class PathLine;
class PathInfoControl;

class PathLineControl : public GameComponent {
public:
    engine::Template _pathInfoTemplate;
    engine::Template _lineTemplate;

    void Initialize();
    // Destroys every drawn line and marker.
    void Clear();
    // Draws the slots from startPath on, the first one from pointIndex on. A slot that has not
    // been found yet fails the drawing (std::out_of_range) where it is reached.
    void DrawThePaths(const std::vector<std::shared_ptr<engine::ABPath>>& paths, int startPath, int pointIndex);
    void ShowPathInfo(engine::Vector3 position, int lenght);

    // Widened to double, rounded to two decimals with ties to even, narrowed back.
    static float RoundHours(float hours);

    // What the last drawing made, leg by leg (for the driver and tests).
    struct DrawnLeg {
        engine::Ref<PathLine> line;
        engine::Ref<PathInfoControl> info;  // empty when the leg has no cell to walk
    };
    const std::vector<DrawnLeg>& DrawnLegs() const { return _drawn; }

private:
    float HoursPerCell() const;
    std::vector<DrawnLeg> _drawn;
    engine::Ref<PathInfoControl> _lastInfo;
};
