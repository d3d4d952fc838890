#pragma once
#include <vector>

#include "engine/core/Math.h"

class GroundControl {
public:
    // The hex area of a radius around a cell: rows upward, x ascending within a row; empty for a
    // negative radius.
    static std::vector<engine::Vector3Int> GetNeighbours(engine::Vector3Int centre, int radius);
};
