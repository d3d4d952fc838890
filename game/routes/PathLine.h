#pragma once
// One leg's line on the map: the leg's cells from a start point on, through the line renderer
// the template gives it. Made by the route display for every leg of every drawing.
#include <memory>

#include "engine/core/Object.h"
#include "engine/pathfinding/ABPath.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameComponent.h"

class PathLine : public GameComponent {
public:
    engine::Ref<engine::LineRenderer> _line;

    void OnEnable() override;
    // The leg's points from startIndex on; nothing when the PATHLINE setting is off. A start
    // beyond the leg's points fails (std::out_of_range).
    void DrawPath(const engine::ABPath& path, int startIndex);
};
