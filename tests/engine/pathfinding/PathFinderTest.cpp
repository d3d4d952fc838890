#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/tilemap/HexGeometry.h"

using namespace engine;

namespace {

Vector3 At(Vector3Int cell) { return hex::CellCenter(cell); }

// Every step of a path goes to a neighbouring, walkable cell.
void ExpectConnectedWalk(const WalkabilityGrid& grid, const Path& p) {
    ASSERT_EQ(p.path.size(), p.vectorPath.size());
    for (std::size_t i = 0; i < p.path.size(); ++i) {
        EXPECT_EQ(grid.At(p.path[i].cell), CellKind::Walkable);
        EXPECT_EQ(p.vectorPath[i], p.path[i].Position());
        if (i > 0) {
            EXPECT_EQ(hex::Distance(p.path[i - 1].cell, p.path[i].cell), 1) << "step " << i;
        }
    }
}

class PathFinderTest : public ::testing::Test {
protected:
    Scene scene;
    PathFinder* finder = scene.CreateObject("Pathfinding")->AddComponent<PathFinder>();

    void Use(const WalkabilityGrid& grid) { finder->graph.SetSource(grid); }

    // Submits and runs frames until the handler ran; returns the completed request.
    template <class P>
    std::shared_ptr<P> Run(std::shared_ptr<P> p) {
        int calls = 0;
        p->callback = [&calls](const std::shared_ptr<Path>&) { ++calls; };
        finder->StartPath(p);
        scene.StepFrames(2);
        EXPECT_EQ(calls, 1);
        return p;
    }
};

// A lake with one ford; the map's rows from the top (y 4) down to y 0.
const std::vector<std::string> kLake = {
    ".........", "..~~~~~..", "..~~.~~..", "..~~~~~..", ".........",
};

TEST_F(PathFinderTest, PathsGoAroundWaterAndChooseTheNearestNodes) {
    auto grid = WalkabilityGrid::FromRows(kLake);
    Use(grid);
    struct Case {
        Vector3Int from, to;
        int steps;
    };
    const Case cases[] = {
        {{4, 0, 0}, {4, 4, 0}, 8},  // around the lake's end, not through the middle
        {{0, 0, 0}, {8, 0, 0}, 8},  // along the open south bank
        {{0, 0, 0}, {0, 4, 0}, 4},  // up the open west bank
        {{4, 0, 0}, {4, 0, 0}, 0},  // start and end on one node: one point
    };
    for (auto& c : cases) {
        // The points are off the centres: the request snaps them to the nearest nodes.
        auto p = Run(ABPath::Construct(At(c.from) + Vector3{0.2f, 0.1f, 0}, At(c.to) - Vector3{0.1f, 0.2f, 0}));
        ASSERT_FALSE(p->error()) << p->errorLog();
        EXPECT_EQ(p->CompleteState(), PathState::Complete);
        ASSERT_EQ(static_cast<int>(p->path.size()), c.steps + 1);
        EXPECT_EQ(p->path.front().cell, c.from);
        EXPECT_EQ(p->path.back().cell, c.to);
        EXPECT_EQ(p->startNode->cell, c.from);
        ExpectConnectedWalk(grid, *p);
    }
}

// Of the many equally short hex paths in open ground, the one along the straight line is taken
// (the route display draws it): every node stays within one cell of the line.
TEST_F(PathFinderTest, OpenGroundPathsFollowTheStraightLine) {
    Use(WalkabilityGrid({-12, -12, 0}, 25, 25, CellKind::Walkable));
    for (Vector3Int to : {Vector3Int{6, 4, 0}, Vector3Int{-3, 8, 0}, Vector3Int{8, 1, 0}, Vector3Int{-9, -7, 0}}) {
        auto p = Run(ABPath::Construct(At({0, 0, 0}), At(to)));
        ASSERT_FALSE(p->error());
        EXPECT_EQ(static_cast<int>(p->path.size()), hex::Distance({0, 0, 0}, to) + 1);
        Vector3 a = At({0, 0, 0}), b = At(to), ab = b - a;
        for (auto& n : p->path) {
            Vector3 ap = hex::CellCenter(n.cell) - a;
            float off = std::fabs(ap.x * ab.y - ap.y * ab.x) / ab.Magnitude();
            EXPECT_LT(off, hex::kCellWidth) << to.x << "," << to.y << " at " << n.cell.x << "," << n.cell.y;
        }
    }
}

TEST_F(PathFinderTest, UnreachableOrMissingEndsSetTheErrorFlag) {
    // An island inside a ring of water; nothing outside the ring reaches it.
    Use(WalkabilityGrid::FromRows({
        ".......",
        ".~~~~~.",
        ".~~.~~.",
        ".~~~~~.",
        ".......",
    }));
    auto island = Run(ABPath::Construct(At({0, 0, 0}), At({3, 2, 0})));
    EXPECT_TRUE(island->error());
    EXPECT_EQ(island->CompleteState(), PathState::Error);
    EXPECT_TRUE(island->vectorPath.empty());
    EXPECT_TRUE(island->path.empty());
    EXPECT_FALSE(island->errorLog().empty());

    auto noTarget = Run(MultiTargetPath::Construct(At({0, 0, 0}), {At({3, 2, 0})}));
    EXPECT_TRUE(noTarget->error());

    Use(WalkabilityGrid::FromRows({"~~~", "~~~"}));
    auto nowhere = Run(ABPath::Construct(At({0, 0, 0}), At({1, 1, 0})));
    EXPECT_TRUE(nowhere->error());
}

TEST_F(PathFinderTest, MultiTargetFindsTheNearestByPathLength) {
    // Target A (left) is nearer in a straight line but behind a wall; B is nearer to walk to.
    auto grid = WalkabilityGrid::FromRows({
        "...........",
        "...#.......",
        "...#.......",
        "...#.......",
        "...#.......",
        "...#.......",
        "...#.......",
        ".....S.....",
    });
    Use(grid);
    Vector3Int start{5, 0, 0}, a{2, 5, 0}, b{10, 2, 0}, island{20, 20, 0};
    auto p = MultiTargetPath::Construct(At(start), {At(island), At(a), At(b)});
    p->pathsForAll = false;
    Run(p);
    ASSERT_FALSE(p->error()) << p->errorLog();
    EXPECT_EQ(p->chosenTarget, 2);
    EXPECT_EQ(p->path.back().cell, b);
    EXPECT_EQ(p->endNode->cell, b);
    EXPECT_EQ(p->endPoint, At(b));
    EXPECT_EQ(p->path.size(), static_cast<std::size_t>(hex::Distance(start, b) + 1));
    ExpectConnectedWalk(grid, *p);
    // It counts as a point-to-point request.
    std::shared_ptr<ABPath> asPointToPoint = p;
    EXPECT_EQ(asPointToPoint->path.back().cell, b);

    // For every target, each found one gets its own path; the request's lists hold the shortest.
    auto all = MultiTargetPath::Construct(At(start), {At(a), At(b)});
    Run(all);
    ASSERT_FALSE(all->error());
    EXPECT_EQ(all->targetsFound, (std::vector<bool>{true, true}));
    EXPECT_EQ(all->nodePaths[0].back().cell, a);
    EXPECT_GT(all->nodePaths[0].size(), all->nodePaths[1].size());
    EXPECT_EQ(all->chosenTarget, 1);
    EXPECT_EQ(all->path, all->nodePaths[1]);

    // A start on a target: a path of one node.
    auto home = MultiTargetPath::Construct(At(b), {At(a), At(b)});
    home->pathsForAll = false;
    Run(home);
    EXPECT_EQ(home->path.size(), 1u);
}

TEST_F(PathFinderTest, HandlersRunOnceOnALaterFrameInSubmitOrder) {
    Use(WalkabilityGrid::FromRows(kLake));
    std::vector<std::string> calls;
    auto first = ABPath::Construct(At({0, 0, 0}), At({8, 4, 0}), [&](const std::shared_ptr<Path>& p) {
        calls.push_back(p->error() ? "first failed" : "first");
        // A request made from a handler completes on the frame after.
        finder->StartPath(ABPath::Construct(At({0, 0, 0}), At({1, 0, 0}),
                                            [&](const std::shared_ptr<Path>&) { calls.push_back("inner"); }));
    });
    auto second = ABPath::Construct(At({0, 0, 0}), At({8, 0, 0}), [&](const std::shared_ptr<Path>&) {
        calls.push_back("second");
        throw std::runtime_error("handler bug");
    });
    auto third = ABPath::Construct(At({0, 0, 0}), At({8, 0, 0}),
                                   [&](const std::shared_ptr<Path>&) { calls.push_back("third"); });
    finder->StartPath(first);
    finder->StartPath(second);
    finder->StartPath(second);  // twice: still once
    PathFinder::Submit(third);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(first->IsDone());

    scene.Step(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(Debug::Contains(LogType::Exception, "handler bug"));
    EXPECT_FALSE(first->callback);  // released after its one call
    scene.StepFrames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "inner"}));
}

TEST_F(PathFinderTest, CompletionWaitsForTheNextFrameWhileTimeStandsStill) {
    Use(WalkabilityGrid::FromRows(kLake));
    scene.time.timeScale = 0;  // paused game: requests still complete
    int calls = 0;
    finder->StartPath(ABPath::Construct(At({0, 0, 0}), At({8, 4, 0}), [&](const std::shared_ptr<Path>&) { ++calls; }));
    EXPECT_EQ(calls, 0);
    scene.Step(1.0f / 60);
    EXPECT_EQ(calls, 1);
}

TEST_F(PathFinderTest, MarkedFailedRequestsAreNotSearchedButStillCompleteOnce) {
    Use(WalkabilityGrid::FromRows(kLake));
    auto p = ABPath::Construct(At({0, 0, 0}), At({8, 4, 0}));
    int calls = 0;
    p->callback = [&](const std::shared_ptr<Path>& q) {
        ++calls;
        EXPECT_TRUE(q->error());
    };
    finder->StartPath(p);
    p->FailWithError("route cancelled");
    scene.StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(p->vectorPath.empty());
    EXPECT_EQ(p->errorLog(), "route cancelled");

    // Marking a completed request failed turns its state to failed.
    auto done = Run(ABPath::Construct(At({0, 0, 0}), At({1, 0, 0})));
    ASSERT_FALSE(done->error());
    done->FailWithError("later");
    EXPECT_TRUE(done->error());
}

TEST_F(PathFinderTest, NoFinderMeansSubmitThrows) {
    Destroy(finder->gameObject);
    scene.FlushDestroys();
    EXPECT_EQ(PathFinder::Active(), nullptr);
    EXPECT_THROW(PathFinder::Submit(ABPath::Construct({}, {})), NullReference);
}

// --- the graph over a tile map

class GroundGraphTest : public PathFinderTest {
protected:
    GameObject* groundObject = scene.CreateObject("Ground");
    Tilemap* ground = groundObject->AddComponent<Tilemap>();
    TileRef grass = std::make_shared<LevelTile>(LevelTile{"grass", 0, "grass", {}, {}});
    std::set<Vector3Int> water;

    void Paint(int width, int height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) ground->SetTile({x, y, 0}, grass);
        finder->graph.SetSource(ground, [this](Vector3Int c) { return !water.count(c); });
    }
};

TEST_F(GroundGraphTest, ScannedAtFirstUseAndAgainOnlyOnRescan) {
    Paint(5, 3);
    EXPECT_FALSE(finder->graph.scanned());
    auto p = Run(ABPath::Construct(ground->GetCellCenterWorld({0, 1, 0}), ground->GetCellCenterWorld({4, 1, 0})));
    EXPECT_TRUE(finder->graph.scanned());
    ASSERT_FALSE(p->error());
    EXPECT_EQ(p->path.size(), 5u);

    // A wall of water across the map: the old graph still walks through until the rescan.
    water = {{2, 0, 0}, {2, 1, 0}, {2, 2, 0}};
    auto stale = Run(ABPath::Construct(ground->GetCellCenterWorld({0, 1, 0}), ground->GetCellCenterWorld({4, 1, 0})));
    EXPECT_FALSE(stale->error());
    finder->Scan();
    EXPECT_EQ(finder->graph.scanCount(), 2);
    auto walled = Run(ABPath::Construct(ground->GetCellCenterWorld({0, 1, 0}), ground->GetCellCenterWorld({4, 1, 0})));
    EXPECT_TRUE(walled->error());

    // Cells cleared from the map lose their nodes at the next scan; the bounds keep the grid.
    water.clear();
    ground->SetTile({2, 0, 0}, nullptr);
    ground->SetTile({2, 1, 0}, nullptr);
    ground->SetTile({2, 2, 0}, nullptr);
    finder->Scan();
    EXPECT_FALSE(finder->graph.NodeAt({2, 1, 0}));
    EXPECT_TRUE(
        Run(ABPath::Construct(ground->GetCellCenterWorld({0, 1, 0}), ground->GetCellCenterWorld({4, 1, 0})))->error());
}

// Two cells far apart make a bounding box of billions of cells: the graph stays empty and says
// so instead of allocating them or overflowing its cell index; a map back in range scans again.
TEST_F(GroundGraphTest, AGroundTooLargeForAGraphGivesAnEmptyOne) {
    ground->SetTile({0, 0, 0}, grass);
    ground->SetTile({24000, 24000, 0}, grass);
    finder->graph.SetSource(ground);
    Debug::ClearEntries();
    finder->Scan();
    EXPECT_TRUE(finder->graph.nodes().empty());
    EXPECT_FALSE(finder->GetNearest(ground->GetCellCenterWorld({0, 0, 0})));
    EXPECT_TRUE(Debug::Contains(LogType::Error, "too many for a graph"));
    EXPECT_THROW(WalkabilityGrid({0, 0, 0}, 24001, 24001), std::length_error);

    ground->SetTile({24000, 24000, 0}, nullptr);
    ground->SetTile({1, 0, 0}, grass);
    ground->CompressBounds();
    finder->Scan();
    EXPECT_EQ(finder->graph.nodes().size(), 2u);
}

TEST_F(GroundGraphTest, NodePositionsAreThousandthsOfTheCellCentres) {
    groundObject->localPosition = {10, -5, 0};
    Paint(3, 3);
    auto node = finder->graph.NodeAt({1, 1, 0});
    ASSERT_TRUE(node);
    EXPECT_EQ(node->position, (Int3{11299, -4250, 0}));  // (10 + 1.5 * 0.866, -5 + 0.75)
    EXPECT_NEAR(node->Position().x, ground->GetCellCenterWorld({1, 1, 0}).x, 1e-3);
    auto nearest = finder->GetNearest(ground->GetCellCenterWorld({2, 2, 0}) + Vector3{0.1f, 0.1f, 0});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->cell, (Vector3Int{2, 2, 0}));
}

TEST_F(PathFinderTest, NearestWalkableNode) {
    auto grid = WalkabilityGrid::FromRows({
        "..~~~~",
        "..~~~~",
        "..~~~.",
    });
    Use(grid);
    struct Case {
        Vector3 point;
        Vector3Int cell;
    };
    const Case cases[] = {
        {At({1, 1, 0}), {1, 1, 0}},                            // on a walkable cell: that cell
        {At({2, 1, 0}), {1, 1, 0}},                            // on water next to the bank
        {At({4, 1, 0}) + Vector3{0.3f, -0.2f, 0}, {5, 0, 0}},  // the lone cell is nearer
        {{-40, 0, 0}, {0, 0, 0}},                              // far outside the map
        {{-100, 100, 0}, {0, 2, 0}},
        {{100, 100, 0}, {5, 0, 0}},
    };
    for (auto& c : cases) {
        auto n = finder->GetNearest(c.point);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->cell, c.cell) << c.point.x << "," << c.point.y;
    }
    // The ring search agrees with a full scan of the nodes everywhere around the map.
    auto big = WalkabilityGrid::Generate(30, 30, 0.5, 7);
    Use(big);
    for (float y = -2; y < 25; y += 0.61f)
        for (float x = -2; x < 28; x += 0.53f) {
            Vector3 p{x, y, 0};
            auto n = finder->GetNearest(p);
            ASSERT_TRUE(n);
            double best = 1e9;
            for (auto& m : finder->graph.nodes())
                if (m.walkable) best = std::min(best, static_cast<double>((hex::CellCenter(m.cell) - p).Magnitude()));
            ASSERT_NEAR((hex::CellCenter(n->cell) - p).Magnitude(), best, 1e-5) << x << "," << y;
        }
    Use(WalkabilityGrid::FromRows({"~~", "~~"}));
    EXPECT_FALSE(finder->GetNearest({}));
}

TEST_F(PathFinderTest, ReachableNodesStayInTheirRegion) {
    Use(WalkabilityGrid::FromRows({
        "..~..",
        "..~..",
        "..~..",
    }));
    auto west = finder->GetReachableNodes(*finder->graph.NodeAt({0, 0, 0}));
    ASSERT_EQ(west.size(), 6u);
    EXPECT_EQ(west.front().cell, (Vector3Int{0, 0, 0}));
    for (auto& n : west) EXPECT_LT(n.cell.x, 2);
    auto east = finder->GetReachableNodes(*finder->graph.NodeAt({4, 2, 0}));
    EXPECT_EQ(east.size(), 6u);
    auto water = finder->GetReachableNodes(*finder->graph.NodeAt({2, 1, 0}));
    ASSERT_EQ(water.size(), 1u);
    EXPECT_FALSE(water[0].walkable);
}

}  // namespace
