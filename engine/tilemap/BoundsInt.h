#pragma once
// An integer box of cells: min inclusive, max exclusive on every axis.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct BoundsInt {
    Vector3Int position;  // the minimum corner
    Vector3Int size;

    constexpr Vector3Int min() const { return position; }
    constexpr Vector3Int max() const { return position + size; }
    constexpr int xMin() const { return position.x; }
    constexpr int yMin() const { return position.y; }
    constexpr int xMax() const { return position.x + size.x; }
    constexpr int yMax() const { return position.y + size.y; }
    constexpr bool empty() const { return size.x <= 0 || size.y <= 0 || size.z <= 0; }
    constexpr bool Contains(Vector3Int c) const {
        return c.x >= xMin() && c.x < xMax() && c.y >= yMin() && c.y < yMax() && c.z >= position.z &&
               c.z < position.z + size.z;
    }
    // The smallest box holding this one and the cell.
    constexpr BoundsInt Including(Vector3Int c) const {
        if (empty()) return {c, {1, 1, 1}};
        Vector3Int lo{std::min(position.x, c.x), std::min(position.y, c.y), std::min(position.z, c.z)};
        Vector3Int hi{std::max(xMax(), c.x + 1), std::max(yMax(), c.y + 1), std::max(position.z + size.z, c.z + 1)};
        return {lo, hi - lo};
    }
    constexpr bool operator==(const BoundsInt&) const = default;
};

}  // namespace engine
