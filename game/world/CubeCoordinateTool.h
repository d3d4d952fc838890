#pragma once
// Conversions between map cells and cube coordinates, and the six neighbour directions.
//
//   row y+1 (odd):     (-1,1)  (0,1)          odd rows sit half a cell towards +x, so from an
//   row y   (even): (-1,0)  (0,0)  (1,0)      even-row cell the upper neighbours are x-1 and x,
//   row y-1 (odd):     (-1,-1) (0,-1)         from an odd-row cell they are x and x+1.
//
// q = y, r = x - (y - (y & 1)) / 2 (exact: the numerator is even), s = -q - r.
#include <array>

#include "engine/core/Math.h"
#include "game/world/Cube.h"

class CubeCoordinateTool {
public:
    // Direction 0..5, as the table below lists them; the entry itself, not a copy.
    static const std::array<Cube, 6> cubeDirectionVectors;

    static constexpr Cube Vector3IntToCubePosition(engine::Vector3Int cell) {
        const int q = cell.y;
        const int r = cell.x - (cell.y - (cell.y & 1)) / 2;
        return Cube(q, r, -q - r);
    }
    static constexpr engine::Vector3Int CubeToVector3IntPosition(const Cube& cube) {
        return {cube.r + (cube.q - (cube.q & 1)) / 2, cube.q, 0};
    }
    static const Cube& CubeDirection(int direction);
    static constexpr Cube CubeAdd(const Cube& a, const Cube& b) { return Cube(a.q + b.q, a.r + b.r, a.s + b.s); }
    static Cube CubeNeighbor(const Cube& cube, int direction) { return CubeAdd(cube, CubeDirection(direction)); }
};
