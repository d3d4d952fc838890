/*
 * Sends route requests straight to WaypointPath, without the route control, and checks the slots,
 * the merged path and the callback. StartMultiPath makes one slot per leg plus a last one,
 * multiPath, that leads back to a base; StartPath makes the legs alone. The finder completes the
 * slots on a later frame, and once all are found they are merged in route order and the callback
 * runs. A failed slot marks the whole request as failed and leaves the merged path empty.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "RouteFixture.h"

using engine::Vector3;
using engine::Vector3Int;

namespace {

// Keeps the path alive together with what its callback saw; -1 means that the callback has not
// run.
struct Request {
    std::shared_ptr<WaypointPath> path;
    int calls = 0;
    int slotsFoundAtFirstCall = -1;
};

std::shared_ptr<Request> Start(RouteFixture&, const std::vector<Vector3>& points, const std::vector<Vector3>& bases) {
    auto r = std::make_shared<Request>();
    // The request owns the path and the path holds the callback, so capturing the shared pointer
    // would close a cycle and neither would be freed.
    std::weak_ptr<Request> weak = r;
    r->path = std::make_shared<WaypointPath>(points, bases, [weak](const std::shared_ptr<WaypointPath>& p) {
        if (auto req = weak.lock()) {
            // Only the first call stores the count, so later calls of a failing request cannot
            // overwrite it.
            if (req->calls++ == 0) req->slotsFoundAtFirstCall = p->CompletedPaths();
        }
    });
    r->path->StartMultiPath();
    return r;
}

TEST(WaypointPath, OneSlotPerLegAndOneBackToTheNearestBaseMergedWithSharedPointsOnce) {
    struct Case {
        const char* name;
        std::vector<Vector3Int> points;  // the hero's cell first
        std::vector<Vector3Int> bases;
        Vector3Int reachedBase;
    };
    const std::vector<Case> cases = {
        {"no route points: the way back alone", {{3, 0, 0}}, {{0, 0, 0}}, {0, 0, 0}},
        {"three points give four slots", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {-2, -1, 0}}, {{0, 0, 0}}, {0, 0, 0}},
        {"the nearer of two bases", {{0, 0, 0}, {4, 1, 0}}, {{-4, 0, 0}, {5, 0, 0}}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteFixture f;
        std::vector<Vector3> points, bases;
        for (auto cell : c.points) points.push_back(f.Cell(cell.x, cell.y));
        for (auto cell : c.bases) bases.push_back(f.Cell(cell.x, cell.y));
        auto r = Start(f, points, bases);
        EXPECT_EQ(r->calls, 0) << "a request completes on a later frame";
        f.Frame();

        const auto& slots = r->path->GetPaths();
        // N points, the hero's included, have N - 1 legs between them, and the way back makes N.
        // The hero alone still gives one slot.
        ASSERT_EQ(slots.size(), points.size());
        EXPECT_EQ(r->calls, 1);
        EXPECT_EQ(r->slotsFoundAtFirstCall, static_cast<int>(slots.size()));
        EXPECT_FALSE(r->path->error);
        EXPECT_FALSE(r->path->HasError());
        EXPECT_EQ(slots.back(), r->path->multiPath);
        // With pathsForAll off, the search returns the way to one base instead of a way to each;
        // the third case shows that it is the nearer one.
        EXPECT_FALSE(r->path->multiPath->pathsForAll);

        std::size_t pointsInSlots = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            auto cells = f.Cells(*slots[i]);
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(cells.front(), c.points[i]) << "slot " << i;
            EXPECT_EQ(cells.back(), i + 1 < slots.size() ? c.points[i + 1] : c.reachedBase) << "slot " << i;
            pointsInSlots += cells.size();
        }
        // Each joining point once: one point fewer per join.
        const auto& merged = r->path->vectorPath;
        EXPECT_EQ(merged.size(), pointsInSlots - (slots.size() - 1));
        EXPECT_EQ(r->path->nodePath.size(), merged.size());
        for (std::size_t i = 1; i < merged.size(); ++i) EXPECT_NE(merged[i], merged[i - 1]) << i;
        EXPECT_EQ(f.CellOf(merged.front()), c.points.front());
        EXPECT_EQ(f.CellOf(merged.back()), c.reachedBase);
    }
}

TEST(WaypointPath, AnUnreachablePointFailsEverySlotAndReportsFewerSlotsFound) {
    RouteFixture f;
    // Hero -> (2, 0) -> the island (7, 0) -> back: the second leg and the way back fail.
    auto r = Start(f, {f.Cell(0, 0), f.Cell(2, 0), f.Cell(7, 0)}, {f.Cell(0, 0)});
    f.Frame();
    // A failing request may call back more than once, so only the first call's count is checked.
    // It stays below 3 because two of the three slots cannot be found.
    EXPECT_GE(r->calls, 1);
    EXPECT_LT(r->slotsFoundAtFirstCall, 3);
    EXPECT_TRUE(r->path->error);
    EXPECT_TRUE(r->path->HasError());
    for (auto& slot : r->path->GetPaths()) EXPECT_TRUE(slot->error());
    EXPECT_TRUE(r->path->vectorPath.empty()) << "nothing is merged after a failure";
}

TEST(WaypointPath, SlotsCompletingOutOfOrderStillMergeInRouteOrder) {
    RouteFixture f;
    int calls = 0;
    auto path = std::make_shared<WaypointPath>(std::vector<Vector3>{f.Cell(0, 0), f.Cell(3, 0), f.Cell(3, 1)},
                                               std::vector<Vector3>{f.Cell(0, 0)},
                                               [&](const std::shared_ptr<WaypointPath>&) { ++calls; });
    path->StartMultiPath();
    // Computed here and reported last slot first, before the finder's own frame.
    const auto slots = path->GetPaths();
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        (*it)->Calculate(f.finder->graph);
        // Runs before each report, the third included, so two finished slots out of three must not
        // trigger the callback.
        EXPECT_EQ(calls, 0);
        if (*it == path->multiPath)
            path->OnMultiPathComplete(*it);
        else
            path->OnPathComplete(*it);
    }
    EXPECT_EQ(calls, 1);
    // Slot by slot in route order, each join once, whatever order they came back in.
    std::vector<Vector3Int> expected;
    // Every slot after the first drops its first cell, the join. Here (0, 0) to (3, 0) gives 4
    // cells and (3, 0) to (3, 1) adds 1, which puts the join at index 3 and (3, 1) at index 4.
    for (auto& slot : slots) {
        auto cells = f.Cells(*slot);
        expected.insert(expected.end(), cells.begin() + (expected.empty() ? 0 : 1), cells.end());
    }
    std::vector<Vector3Int> merged;
    for (auto& p : path->vectorPath) merged.push_back(f.CellOf(p));
    EXPECT_EQ(merged, expected);
    EXPECT_EQ(merged.front(), Vector3Int(0, 0, 0));
    EXPECT_EQ(merged[3], Vector3Int(3, 0, 0));
    EXPECT_EQ(merged[4], Vector3Int(3, 1, 0));
    EXPECT_EQ(merged.back(), Vector3Int(0, 0, 0));
}

TEST(WaypointPath, StartingARequestTwiceMarksItFailed) {
    RouteFixture f;
    auto r = Start(f, {f.Cell(0, 0), f.Cell(2, 0)}, {f.Cell(0, 0)});
    EXPECT_FALSE(r->path->error);
    r->path->StartMultiPath();
    EXPECT_TRUE(r->path->error);
    EXPECT_EQ(r->path->GetPaths().size(), 2u) << "the second start made fresh slots";
}

TEST(WaypointPath, LegsOnlyHaveOneSlotFewerAndNoWayBack) {
    RouteFixture f;
    bool called = false;
    auto path = std::make_shared<WaypointPath>(std::vector<Vector3>{f.Cell(0, 0), f.Cell(2, 0), f.Cell(2, 1)},
                                               std::vector<Vector3>{f.Cell(0, 0)},
                                               [&](const std::shared_ptr<WaypointPath>&) { called = true; });
    // The base passed in is not used by this start: three points give two slots, and the merged
    // path ends on the last point.
    path->StartPath();
    f.Frame();
    EXPECT_TRUE(called);
    EXPECT_EQ(path->GetPaths().size(), 2u);
    EXPECT_EQ(path->multiPath, nullptr);
    EXPECT_EQ(f.CellOf(path->vectorPath.back()), Vector3Int(2, 1, 0));
}

}  // namespace
