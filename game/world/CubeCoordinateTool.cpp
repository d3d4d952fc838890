/*
 * Holds the six neighbour steps in order around a cell, and a lookup that throws for an index
 * outside 0 to 5 instead of reading past the table.
 */
#include "game/world/CubeCoordinateTool.h"

#include <stdexcept>

// From an even-row cell (0, 0): (0,1), (-1,1), (-1,0), (-1,-1), (0,-1), (1,0).
const std::array<Cube, 6> CubeCoordinateTool::cubeDirectionVectors = {
    Cube(1, 0, -1), Cube(1, -1, 0), Cube(0, -1, 1), Cube(-1, 0, 1), Cube(-1, 1, 0), Cube(0, 1, -1),
};

const Cube& CubeCoordinateTool::CubeDirection(int direction) {
    if (direction < 0 || direction >= 6) throw std::out_of_range("cube direction " + std::to_string(direction));
    return cubeDirectionVectors[static_cast<std::size_t>(direction)];
}
