#include <gtest/gtest.h>

#include "engine/pathfinding/ReferenceAStar.h"

using namespace engine;

namespace {

// The engine's search and Boost.Graph's astar_search agree on every path length (and on which
// pairs have no path) over generated maps of several sizes and water shares.
TEST(ReferenceSearch, SameLengthsAsBoostOnGeneratedMaps) {
    struct Case {
        int width, height;
        double water;
        unsigned seed;
    };
    const Case cases[] = {{12, 12, 0.1, 1}, {40, 30, 0.3, 2}, {60, 60, 0.45, 3}, {25, 80, 0.6, 4}};
    for (auto& c : cases) {
        auto grid = WalkabilityGrid::Generate(c.width, c.height, c.water, c.seed);
        auto mismatches = CompareWithBoost(grid, 150, c.seed);
        EXPECT_TRUE(mismatches.empty()) << c.width << "x" << c.height << ": first mismatch "
                                        << (mismatches.empty() ? 0 : mismatches[0].engineSteps) << " vs "
                                        << (mismatches.empty() ? 0 : mismatches[0].boostSteps);
    }
}

TEST(ReferenceSearch, BlockedEndsHaveNoPathInEitherSearch) {
    // A blocked cell is not a Boost vertex and not a walkable engine node: neither finds a path
    // to it, while the way around it is found by both.
    auto grid = WalkabilityGrid::FromRows({"...", ".#.", "..."});
    auto none = CompareWithBoost(grid, {{{0, 0, 0}, {2, 2, 0}}, {{0, 0, 0}, {1, 1, 0}}});
    EXPECT_TRUE(none.empty());
    BoostHexGraph boostGraph(grid);
    EXPECT_EQ(boostGraph.Steps({0, 0, 0}, {2, 2, 0}), 3);
    EXPECT_EQ(boostGraph.Steps({0, 0, 0}, {1, 1, 0}), -1);
}

}  // namespace
