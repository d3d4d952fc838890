#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Scene.h"
#include "engine/pathfinding/PathFinder.h"
#include "support/ReferenceAStar.h"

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

// The level check's route: tiles painted on a ground map, scanned through the finder, give the
// cells back as a grid on which both searches agree.
TEST(ReferenceSearch, AScannedGroundMapGivesItsCellsBack) {
    Scene scene;
    auto* finder = scene.CreateObject("Pathfinding")->AddComponent<PathFinder>();
    auto* ground = scene.CreateObject("Ground")->AddComponent<Tilemap>();
    auto plain = std::make_shared<LevelTile>(), water = std::make_shared<LevelTile>();
    plain->Type = 0;
    water->Type = 10;
    auto source = WalkabilityGrid::Generate(30, 20, 0.35, 9);
    source.min = {-15, -10, 0};
    for (int i = 0; i < static_cast<int>(source.cells.size()); ++i)
        ground->SetTile(source.CellAt(i), source.cells[i] == CellKind::Walkable ? plain : water);
    ground->SetTile({0, 0, 0}, nullptr);  // a hole: no node there
    source.Set({0, 0, 0}, CellKind::None);
    finder->graph.SetSource(ground, [&](Vector3Int c) { return ground->GetTile(c)->Type != 10; });
    finder->Scan();

    const WalkabilityGrid& scanned = finder->graph.grid();
    EXPECT_EQ(scanned.min, source.min);
    EXPECT_EQ(scanned.width, source.width);
    EXPECT_EQ(scanned.height, source.height);
    EXPECT_EQ(scanned.cells, source.cells);
    EXPECT_TRUE(CompareWithBoost(scanned, 100, 9).empty());
}

}  // namespace
