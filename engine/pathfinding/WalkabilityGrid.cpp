/*
 * Builds cell rectangles, either from text rows or from a seeded random generator. Both factories
 * go through the constructor, which checks the size before the cells are allocated, and then write
 * through Set, which ignores cells outside the rectangle. Generate restores the keepClear cells
 * last, so no lake can cover them.
 */
#include "engine/pathfinding/WalkabilityGrid.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/tilemap/HexGeometry.h"

namespace engine {

namespace {
std::size_t CellCount(int width, int height) {
    // Multiplying as long long keeps large sizes from overflowing int before the limit is checked;
    // negative sizes count as 0.
    const long long n = static_cast<long long>(std::max(0, width)) * std::max(0, height);
    if (n > WalkabilityGrid::kMaxCells)
        throw std::length_error("a walkability grid of " + std::to_string(width) + " by " + std::to_string(height) +
                                " cells is too large");
    return static_cast<std::size_t>(n);
}
}  // namespace

WalkabilityGrid::WalkabilityGrid(Vector3Int min_, int width_, int height_, CellKind fill)
    : min(min_), width(std::max(0, width_)), height(std::max(0, height_)), cells(CellCount(width_, height_), fill) {
    min.z = 0;
}

WalkabilityGrid WalkabilityGrid::FromRows(const std::vector<std::string>& rows, Vector3Int min) {
    int w = 0;
    for (auto& r : rows) w = std::max(w, static_cast<int>(r.size()));
    int h = static_cast<int>(rows.size());
    WalkabilityGrid g(min, w, h);
    for (int i = 0; i < h; ++i) {
        const std::string& row = rows[i];
        // Text runs top down while y runs up: with three rows and min.y 0, row 0 lands on y 2 and
        // row 2 on y 0.
        int y = min.y + (h - 1 - i);
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            char c = row[x];
            CellKind k = c == ' ' ? CellKind::None : (c == '#' || c == '~') ? CellKind::Blocked : CellKind::Walkable;
            g.Set({min.x + x, y, 0}, k);
        }
    }
    return g;
}

WalkabilityGrid WalkabilityGrid::Generate(int width, int height, double blockedShare, unsigned seed,
                                          const std::vector<Vector3Int>& keepClear) {
    WalkabilityGrid g({0, 0, 0}, width, height, CellKind::Walkable);
    if (width <= 0 || height <= 0) return g;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> px(0, width - 1), py(0, height - 1), radius(0, 3);
    auto target = static_cast<std::size_t>(blockedShare * static_cast<double>(g.cells.size()));
    std::size_t blocked = 0;
    // Lakes: hex blobs grown around random centres, with a ragged shore.
    std::uniform_real_distribution<double> unit(0, 1);
    // The cap of one try per cell ends the loop when random centres keep hitting blocked ground.
    for (int guard = 0; blocked < target && guard < width * height; ++guard) {
        Vector3Int c{px(rng), py(rng), 0};
        int r = radius(rng);
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r - 1; dx <= r + 1; ++dx) {
                Vector3Int cell{c.x + dx, c.y + dy, 0};
                if (!g.Contains(cell) || hex::Distance(c, cell) > r) continue;
                // Only the outermost ring is ragged; with radius 0 that ring is the centre itself,
                // so a try may block nothing.
                if (hex::Distance(c, cell) == r && unit(rng) < 0.4) continue;
                if (g.At(cell) == CellKind::Walkable) {
                    g.Set(cell, CellKind::Blocked);
                    ++blocked;
                }
            }
    }
    for (auto& cell : keepClear) g.Set(cell, CellKind::Walkable);
    return g;
}

}  // namespace engine
