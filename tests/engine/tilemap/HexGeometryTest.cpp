#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/tilemap/HexGeometry.h"

using engine::Vector3;
using engine::Vector3Int;
namespace hex = engine::hex;

// The conversions are usable at compile time.
static_assert(hex::PointToCell(0.4, 0.36) == Vector3Int{0, 1, 0});
static_assert(hex::Distance({0, 0, 0}, {3, -3, 0}) == 5);
static_assert(hex::CellsWithin(3) == 37);

namespace {

struct CentreCase {
    Vector3Int cell;
    double x, y;
};

TEST(HexGeometry, CellCentresAndRoundTrip) {
    const double w = std::sqrt(3.0) / 2;
    const CentreCase cases[] = {
        {{0, 0, 0}, 0, 0},
        {{1, 0, 0}, w, 0},
        {{0, 1, 0}, 0.5 * w, 0.75},  // odd rows sit half a cell towards +x
        {{-1, 1, 0}, -0.5 * w, 0.75},
        {{0, -1, 0}, 0.5 * w, -0.75},  // negative odd rows too
        {{-1, -1, 0}, -0.5 * w, -0.75},
        {{3, -3, 0}, 3.5 * w, -2.25},
        {{-5, 8, 0}, -5 * w, 6},
        {{40, -41, 0}, 40.5 * w, -30.75},
    };
    for (auto& c : cases) {
        Vector3 p = hex::CellCenter(c.cell);
        EXPECT_NEAR(p.x, c.x, 1e-5) << c.cell.x << "," << c.cell.y;
        EXPECT_NEAR(p.y, c.y, 1e-5) << c.cell.x << "," << c.cell.y;
        EXPECT_EQ(hex::PointToCell(p), c.cell);
    }
}

// Points inside a hexagon but outside the rectangle of its row and column: a rectangle lookup
// gives the wrong cell here.
TEST(HexGeometry, PointToCellIsTheNearestCentre) {
    struct Case {
        double x, y;
        Vector3Int cell;
    };
    const Case cases[] = {
        {0.40, 0.36, {0, 1, 0}},                              // right shoulder of (0,0): belongs to the odd row above
        {-0.40, 0.36, {-1, 1, 0}},                            // left shoulder
        {0.00, 0.45, {0, 0, 0}},                              // just under the top corner
        {0.01, 0.55, {0, 1, 0}},                              // just over it
        {0.40, -0.36, {0, -1, 0}},                            // below: odd row -1 shifted +x too
        {-0.40, -0.36, {-1, -1, 0}}, {0.42, 0.0, {0, 0, 0}},  // inside the flat side (inner radius 0.433)
        {0.45, 0.0, {1, 0, 0}},
    };
    for (auto& c : cases) EXPECT_EQ(hex::PointToCell(c.x, c.y), c.cell) << c.x << "," << c.y;

    // Everywhere on a fine sweep the chosen centre is the nearest one.
    for (double y = -3.0; y <= 3.0; y += 0.037)
        for (double x = -3.0; x <= 3.0; x += 0.041) {
            Vector3Int got = hex::PointToCell(x, y);
            auto d2 = [&](Vector3Int c) {
                Vector3 p = hex::CellCenter(c);
                return (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
            };
            for (int cy = -6; cy <= 6; ++cy)
                for (int cx = -6; cx <= 6; ++cx) ASSERT_LE(d2(got), d2({cx, cy, 0}) + 1e-9) << x << "," << y;
        }
}

TEST(HexGeometry, NeighboursAreOneStepAndOneWidthAway) {
    struct Case {
        Vector3Int cell;
        std::array<Vector3Int, 6> expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {{{1, 0, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}, {-1, -1, 0}, {0, -1, 0}}}},
        {{0, 1, 0}, {{{1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {-1, 1, 0}, {0, 0, 0}, {1, 0, 0}}}},
        {{2, -1, 0}, {{{3, -1, 0}, {3, 0, 0}, {2, 0, 0}, {1, -1, 0}, {2, -2, 0}, {3, -2, 0}}}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(hex::Neighbours(c.cell), c.expected);
        Vector3 centre = hex::CellCenter(c.cell);
        for (auto n : c.expected) {
            EXPECT_EQ(hex::Distance(c.cell, n), 1);
            EXPECT_NEAR((hex::CellCenter(n) - centre).Magnitude(), hex::kCellWidth, 1e-5);
        }
    }
}

TEST(HexGeometry, DistanceAndAreas) {
    struct Case {
        Vector3Int a, b;
        int steps;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 0}, {{0, 0, 0}, {3, 0, 0}, 3},  {{0, 0, 0}, {0, 2, 0}, 2},   {{0, 0, 0}, {1, 2, 0}, 2},
        {{0, 0, 0}, {2, 2, 0}, 3}, {{0, 0, 0}, {3, -3, 0}, 5}, {{-2, -1, 0}, {2, 1, 0}, 5}, {{5, 5, 0}, {5, -5, 0}, 10},
    };
    for (auto& c : cases) {
        EXPECT_EQ(hex::Distance(c.a, c.b), c.steps);
        EXPECT_EQ(hex::Distance(c.b, c.a), c.steps);
    }
    // Cells at the ends of the int range: no overflow, and a distance past int reads as its top.
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(hex::Distance({kMax, 0, 0}, {kMax - 4, 0, 0}), 4);
    EXPECT_EQ(hex::Distance({kMin, kMin, 0}, {kMax, kMax, 0}), kMax);
    EXPECT_EQ(hex::Distance({-2000000000, 0, 0}, {2000000000, 0, 0}), kMax);
    // Axial round trip, negative odd rows included.
    for (int y = -7; y <= 7; ++y)
        for (int x = -7; x <= 7; ++x) EXPECT_EQ(hex::FromAxial(hex::ToAxial({x, y, 0})), (Vector3Int{x, y, 0}));
    // The cells within a radius are as many as the formula says, around even and odd rows.
    for (Vector3Int centre : {Vector3Int{0, 0, 0}, Vector3Int{3, 1, 0}})
        for (int r = 0; r <= 4; ++r) {
            int n = 0;
            for (int y = -10; y <= 10; ++y)
                for (int x = -10; x <= 10; ++x) n += hex::Distance(centre, {x, y, 0}) <= r;
            EXPECT_EQ(n, hex::CellsWithin(r));
        }
    EXPECT_EQ(hex::CellsWithin(-1), 0);
}

}  // namespace

// Points far beyond any map (a stray tap, a damaged saved position) give a far cell on the
// right side, never an overflowed one; a point that is not a number gives the origin cell.
TEST(HexGeometry, FarAndNonFinitePointsStayInRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x, y;
        int signX, signY;  // expected sign of the cell's coordinates (0: exactly 0)
    };
    const Case cases[] = {
        {1e30, 1e30, 1, 1}, {-1e30, -1e30, -1, -1}, {1e30, -1e30, 1, -1}, {inf, -inf, 1, -1},
        {3e9, 0, 1, 0},     {0, -3e9, 0, -1},       {nan, nan, 0, 0},     {nan, 1e30, 0, 1},
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        engine::Vector3Int cell = engine::hex::PointToCell(c.x, c.y);
        EXPECT_EQ(sign(cell.x), c.signX) << c.x << ", " << c.y << " -> " << cell.x;
        EXPECT_EQ(sign(cell.y), c.signY) << c.x << ", " << c.y << " -> " << cell.y;
        if (c.signX != 0) {
            EXPECT_GT(std::abs(static_cast<long long>(cell.x)), 1000000);
        }
        if (c.signY != 0) {
            EXPECT_GT(std::abs(static_cast<long long>(cell.y)), 1000000);
        }
        // Its neighbours and centre are still plain numbers.
        for (auto n : engine::hex::Neighbours(cell)) EXPECT_TRUE(std::isfinite(engine::hex::CellCenter(n).x));
    }
}
