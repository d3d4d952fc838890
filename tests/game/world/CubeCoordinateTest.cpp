/*
 * Checks the hex grid's arithmetic on plain values, without building the game: conversion between
 * map cells and cube coordinates, steps to neighbours, and the list of cells within a radius.
 * Expected results stand in tables worked out beforehand. The area tests measure distance through
 * the same conversion, so when both groups fail, look at the conversion first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/world/CubeCoordinateTool.h"
#include "game/world/GroundControl.h"

using engine::Vector3Int;

namespace {

// In the pairs below q is y, r is x - (y >> 1) and s is -q - r. For cell (3, -3) the shift rounds
// down to -2, which gives r = 5 and s = -2; a division cutting towards zero would give -1 and the
// wrong r = 4.
struct CellCube {
    Vector3Int cell;
    Cube cube;
};

// Odd and even rows on both sides of the origin, where the arithmetic shift matters.
const CellCube kConversions[] = {
    {{0, 0, 0}, {0, 0, 0}},   {{3, -3, 0}, {-3, 5, -2}},  {{0, 1, 0}, {1, 0, -1}}, {{-1, 1, 0}, {1, -1, 0}},
    {{0, -1, 0}, {-1, 1, 0}}, {{-1, -1, 0}, {-1, 0, 1}},  {{2, 2, 0}, {2, 1, -3}}, {{-4, -2, 0}, {-2, -3, 5}},
    {{5, 7, 0}, {7, 2, -9}},  {{-5, -7, 0}, {-7, -1, 8}},
};

TEST(CubeCoordinateTool, ConvertsCellsToCubesAndBack) {
    for (const auto& c : kConversions) {
        SCOPED_TRACE(Cube(c.cell.x, c.cell.y, c.cell.z).ConvertString());
        Cube got = CubeCoordinateTool::Vector3IntToCubePosition(c.cell);
        EXPECT_EQ(got, c.cube);
        EXPECT_EQ(got.q + got.r + got.s, 0);
        EXPECT_EQ(CubeCoordinateTool::CubeToVector3IntPosition(got), c.cell);
    }
}

TEST(CubeCoordinateTool, RoundTripDropsZAndIgnoresS) {
    for (int y = -9; y <= 9; ++y)
        for (int x = -9; x <= 9; ++x) {
            // The z of 7 is there to be lost: the way back must give 0.
            Cube c = CubeCoordinateTool::Vector3IntToCubePosition({x, y, 7});
            ASSERT_EQ(CubeCoordinateTool::CubeToVector3IntPosition(c), Vector3Int(x, y, 0)) << x << "," << y;
            // The back conversion reads q and r only.
            ASSERT_EQ(CubeCoordinateTool::CubeToVector3IntPosition(Cube(c.q, c.r, 99)), Vector3Int(x, y, 0));
        }
}

TEST(CubeCoordinateTool, DirectionsReachTheSixNeighboursInTableOrder) {
    // One cube step lands on different cell offsets by row: direction 0 adds (1, 0, -1), which
    // moves (0, 0) to (0, 1) but (0, 1) to (1, 2), one further in x. Hence a table for each kind
    // of row.
    const Vector3Int fromEven[] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, 0}};
    const Vector3Int fromOdd[] = {{1, 2}, {0, 2}, {-1, 1}, {0, 0}, {1, 0}, {1, 1}};  // around (0, 1)
    Cube even = CubeCoordinateTool::Vector3IntToCubePosition({0, 0, 0});
    Cube odd = CubeCoordinateTool::Vector3IntToCubePosition({0, 1, 0});
    for (int d = 0; d < 6; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(CubeCoordinateTool::CubeToVector3IntPosition(CubeCoordinateTool::CubeNeighbor(even, d)), fromEven[d]);
        EXPECT_EQ(CubeCoordinateTool::CubeToVector3IntPosition(CubeCoordinateTool::CubeNeighbor(odd, d)), fromOdd[d]);
    }
    // The shared table entry, not a copy.
    EXPECT_EQ(&CubeCoordinateTool::CubeDirection(4), &CubeCoordinateTool::cubeDirectionVectors[4]);
    // An index outside 0 to 5 throws; it does not wrap round to the first direction.
    EXPECT_THROW(CubeCoordinateTool::CubeDirection(6), std::out_of_range);
    EXPECT_THROW(CubeCoordinateTool::CubeDirection(-1), std::out_of_range);
}

TEST(Cube, ConvertStringHasNoBlanks) {
    EXPECT_EQ(Cube(-3, 5, -2).ConvertString(), "(-3,5,-2)");
    EXPECT_EQ(Cube(0, 0, 0).ConvertString(), "(0,0,0)");
    EXPECT_EQ(CubeCoordinateTool::CubeAdd(Cube(1, -2, 1), Cube(-4, 1, 3)), Cube(-3, -1, 4));
}

struct AreaCase {
    const char* name;
    Vector3Int centre;
    int radius;
    std::vector<Vector3Int> expected;  // exact, in order; empty means "check the count only"
    // For a radius r from 0 up this is 3r(r + 1) + 1: radius 2 gives 19.
    std::size_t count;
};

const AreaCase kAreas[] = {
    {"radius 1 at origin", {0, 0, 0}, 1, {{-1, -1}, {0, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}}, 7},
    {"radius 1 on an odd row", {0, 1, 0}, 1, {{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}, 7},
    {"radius 1 on a negative odd row", {2, -1, 0}, 1, {{2, -2}, {3, -2}, {1, -1}, {2, -1}, {3, -1}, {2, 0}, {3, 0}}, 7},
    {"radius 0 is the cell alone", {4, -3, 5}, 0, {{4, -3}}, 1},
    {"radius 2", {0, 0, 0}, 2, {}, 19},
    {"radius 3", {1, 1, 0}, 3, {}, 37},
    {"radius 4", {0, 0, 0}, 4, {}, 61},
    {"negative radius is empty", {0, 0, 0}, -1, {}, 0},
    {"far negative radius is empty", {0, 0, 0}, -5, {}, 0},
};

// Hex distance through cube coordinates.
int Distance(Vector3Int a, Vector3Int b) {
    // A step changes two of the three coordinates by one, so the sum counts it twice. From (0, 0)
    // to (1, 2) the cubes differ by (2, 0, -2), and 4 / 2 gives 2 steps.
    Cube ca = CubeCoordinateTool::Vector3IntToCubePosition(a), cb = CubeCoordinateTool::Vector3IntToCubePosition(b);
    return (std::abs(ca.q - cb.q) + std::abs(ca.r - cb.r) + std::abs(ca.s - cb.s)) / 2;
}

TEST(GroundControlArea, HexAreasAroundACell) {
    for (const auto& a : kAreas) {
        SCOPED_TRACE(a.name);
        auto cells = GroundControl::GetNeighbours(a.centre, a.radius);
        ASSERT_EQ(cells.size(), a.count);
        if (!a.expected.empty()) {
            EXPECT_EQ(cells, a.expected);
        }
        Vector3Int centre{a.centre.x, a.centre.y, 0};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].z, 0);
            // With the strict order below, which rules out repeats, and the count above, this
            // proves the list is the whole hexagon, even for the cases that give no expected
            // cells.
            EXPECT_LE(Distance(cells[i], centre), a.radius);
            // Rows upward, x ascending within a row; no cell twice.
            if (i > 0) {
                EXPECT_LT(std::make_pair(cells[i - 1].y, cells[i - 1].x), std::make_pair(cells[i].y, cells[i].x));
            }
        }
        // A negative radius gives an empty list, on which front and back must not be called.
        if (a.radius >= 0) {
            EXPECT_EQ(cells.front().y, centre.y - a.radius);
            EXPECT_EQ(cells.back().y, centre.y + a.radius);
        }
    }
}

TEST(GroundControlArea, EachCallReturnsAFreshList) {
    auto a = GroundControl::GetNeighbours({0, 0, 0}, 1);
    a.clear();
    EXPECT_EQ(GroundControl::GetNeighbours({0, 0, 0}, 1).size(), 7u);
}

}  // namespace
