#pragma once
// A rectangle of cells, each without a node, with a blocked node or with a walkable node: what
// the path graph is built from. The graph makes one from the ground map at every scan; tests,
// benchmarks and level checks build one directly, often from rows of text:
//
//   WalkabilityGrid::FromRows({"..#..",     // the first text is the top row (largest y)
//                              ".~~~.",     // ' ' no node, '#' or '~' blocked, other walkable
//                              "....."});   // the last text is row min.y
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class CellKind : std::uint8_t { None, Blocked, Walkable };

struct WalkabilityGrid {
    // The most cells a grid holds (a graph keeps several words per cell): a ground whose bounding
    // box is larger gives an empty graph instead of gigabytes, and every index fits an int.
    static constexpr long long kMaxCells = 1LL << 22;

    Vector3Int min;  // the cell of the bottom left entry
    int width = 0, height = 0;
    std::vector<CellKind> cells;  // row by row from min.y, each row from min.x

    WalkabilityGrid() = default;
    // Throws std::length_error for more than kMaxCells cells.
    WalkabilityGrid(Vector3Int min_, int width_, int height_, CellKind fill = CellKind::None);
    // Rows of equal length (shorter rows are padded with ' ').
    static WalkabilityGrid FromRows(const std::vector<std::string>& rows, Vector3Int min = {});
    // Deterministic maps for tests and benchmarks: lakes of blocked cells on walkable ground,
    // about `blockedShare` of the cells blocked, never the cells of `keepClear`.
    static WalkabilityGrid Generate(int width, int height, double blockedShare, unsigned seed,
                                    const std::vector<Vector3Int>& keepClear = {});

    bool Contains(Vector3Int cell) const {
        return cell.x >= min.x && cell.x < min.x + width && cell.y >= min.y && cell.y < min.y + height;
    }
    int Index(Vector3Int cell) const { return (cell.y - min.y) * width + (cell.x - min.x); }
    Vector3Int CellAt(int index) const { return {min.x + index % width, min.y + index / width, 0}; }
    // None outside the rectangle.
    CellKind At(Vector3Int cell) const { return Contains(cell) ? cells[Index(cell)] : CellKind::None; }
    void Set(Vector3Int cell, CellKind kind) {
        if (Contains(cell)) cells[Index(cell)] = kind;
    }
};

}  // namespace engine
