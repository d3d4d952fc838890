#pragma once
// Geometry of the hexagonal grid every tile map and the path graph share: pointy-top regular
// hexagons of circumradius 0.5, rows 0.75 apart, odd rows shifted half a cell towards +x.
//
//        +y                 row 2   ( 0,2) ( 1,2) ( 2,2)
//         ^                 row 1      ( 0,1) ( 1,1) ( 2,1)        <- odd: shifted +w/2
//         |                 row 0   ( 0,0) ( 1,0) ( 2,0)
//         +----> +x         row -1     ( 0,-1)( 1,-1)( 2,-1)       <- odd (y & 1 is 1)
//
//   one cell:    /\        width  w = sqrt(3)/2 = 0.866 (flat side to flat side)
//               /  \       height   = 1.0 (corner to corner), rows 0.75 apart
//              |    |      centre of (x, y) = ((x + (y odd ? 0.5 : 0)) * w, 0.75 * y)
//              |    |
//               \  /       the six neighbours of (x, y): (x-1, y), (x+1, y) and, in the rows
//                \/        above and below, columns x-1 and x (even y) or x and x+1 (odd y)
//
// These are local coordinates of a map whose object sits at the world origin with scale 1.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::hex {

inline constexpr double kCircumradius = 0.5;
inline constexpr double kCellWidth = 0.86602540378443864676;  // sqrt(3) * circumradius
inline constexpr double kRowHeight = 0.75;                    // 1.5 * circumradius

constexpr bool IsOddRow(int y) { return (y & 1) != 0; }

namespace detail {
constexpr std::int64_t Floor(double v) {
    auto i = static_cast<std::int64_t>(v);
    return (static_cast<double>(i) > v) ? i - 1 : i;
}
constexpr std::int64_t Round(double v) { return Floor(v + 0.5); }
constexpr double Square(double v) { return v * v; }
// Points are held within this many units of the origin (cells near 1.2e9, with room for their
// neighbours in an int); not-a-number reads as 0.
inline constexpr double kPointLimit = 1e9;
constexpr double Bounded(double v) {
    if (!(v == v)) return 0;
    return v > kPointLimit ? kPointLimit : (v < -kPointLimit ? -kPointLimit : v);
}
}  // namespace detail

constexpr double CenterX(int x, int y) { return (x + (IsOddRow(y) ? 0.5 : 0.0)) * kCellWidth; }
constexpr double CenterY(int y) { return y * kRowHeight; }

// The centre of a cell (z is carried over unchanged).
constexpr Vector3 CellCenter(Vector3Int cell) {
    return {static_cast<float>(CenterX(cell.x, cell.y)), static_cast<float>(CenterY(cell.y)),
            static_cast<float>(cell.z)};
}

// The cell whose hexagon holds the point: the nearest cell centre. Between two rows the nearest
// centre lies in one of them, at the rounded column of that row; on an exact border the lower
// row and then the lower column win. Points beyond detail::kPointLimit count as at the limit.
constexpr Vector3Int PointToCell(double px, double py) {
    px = detail::Bounded(px);
    py = detail::Bounded(py);
    auto row0 = static_cast<int>(detail::Floor(py / kRowHeight));
    Vector3Int best{};
    double bestDist = -1;
    for (int row = row0; row <= row0 + 1; ++row) {
        double shift = IsOddRow(row) ? 0.5 : 0.0;
        auto col = static_cast<int>(detail::Round(px / kCellWidth - shift));
        double d = detail::Square(px - CenterX(col, row)) + detail::Square(py - CenterY(row));
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = {col, row, 0};
        }
    }
    return best;
}
constexpr Vector3Int PointToCell(Vector3 p) { return PointToCell(p.x, p.y); }

// Axial coordinates (q along a row, r the row) make distances and areas simple.
struct Axial {
    int q = 0, r = 0;
    constexpr bool operator==(const Axial&) const = default;
};
constexpr Axial ToAxial(Vector3Int cell) { return {cell.x - (cell.y - (cell.y & 1)) / 2, cell.y}; }
constexpr Vector3Int FromAxial(Axial a) { return {a.q + (a.r - (a.r & 1)) / 2, a.r, 0}; }

constexpr int Abs(int v) { return v < 0 ? -v : v; }

// Steps between two cells over neighbours (z ignored). Worked out in 64 bits, so cells at
// opposite ends of the int range give a large distance rather than an overflow; a distance
// beyond the int range reads as the largest int.
constexpr int Distance(Vector3Int a, Vector3Int b) {
    auto axialQ = [](Vector3Int c) {
        const std::int64_t y = c.y;
        return c.x - (y - (y & 1)) / 2;
    };
    const std::int64_t dq = axialQ(a) - axialQ(b), dr = static_cast<std::int64_t>(a.y) - b.y;
    auto abs = [](std::int64_t v) { return v < 0 ? -v : v; };
    const std::int64_t d = (abs(dq) + abs(dr) + abs(dq + dr)) / 2;
    return d > INT32_MAX ? INT32_MAX : static_cast<int>(d);
}

// The six neighbours, counter-clockwise from +x: east, north-east, north-west, west, south-west,
// south-east (z kept).
constexpr std::array<Vector3Int, 6> Neighbours(Vector3Int c) {
    int o = IsOddRow(c.y) ? 1 : 0;
    return {{{c.x + 1, c.y, c.z},
             {c.x + o, c.y + 1, c.z},
             {c.x - 1 + o, c.y + 1, c.z},
             {c.x - 1, c.y, c.z},
             {c.x - 1 + o, c.y - 1, c.z},
             {c.x + o, c.y - 1, c.z}}};
}

// Cells within `radius` steps of a cell, the cell included (0 for a negative radius).
constexpr int CellsWithin(int radius) { return radius < 0 ? 0 : 3 * radius * (radius + 1) + 1; }

}  // namespace engine::hex
