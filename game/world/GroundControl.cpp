#include "game/world/GroundControl.h"

#include <algorithm>

#include "game/world/CubeCoordinateTool.h"

std::vector<engine::Vector3Int> GroundControl::GetNeighbours(engine::Vector3Int centre, int radius) {
    std::vector<engine::Vector3Int> cells;
    if (radius < 0) return cells;
    cells.reserve(static_cast<std::size_t>(3 * radius * (radius + 1) + 1));
    const Cube c = CubeCoordinateTool::Vector3IntToCubePosition(centre);
    for (int dq = -radius; dq <= radius; ++dq)
        for (int dr = std::max(-radius, -dq - radius); dr <= std::min(radius, -dq + radius); ++dr)
            cells.push_back(CubeCoordinateTool::CubeToVector3IntPosition(
                CubeCoordinateTool::CubeAdd(c, Cube(dq, dr, -dq - dr))));
    return cells;
}
