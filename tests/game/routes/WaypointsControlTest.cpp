#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RouteFixture.h"
#include "game/routes/WayPointControl.h"

using engine::Vector3Int;

namespace {

TEST(WaypointsControl, ATapPlacesAMarkerAndEveryChangeRequestsTheWholeRoute) {
    RouteFixture f;
    engine::GameObject* p1 = f.Tap(2, 0);
    ASSERT_NE(p1, nullptr);
    // The raw pointer dangles once the marker is destroyed; the Ref then turns false and can still
    // be tested.
    engine::Ref<engine::GameObject> p1Ref = p1;
    EXPECT_NE(p1->GetComponent<WayPointControl>(), nullptr);
    EXPECT_EQ(p1->parent(), f.route->container.get());
    EXPECT_EQ(p1->GetPosition(), f.Cell(2, 0));
    EXPECT_TRUE(f.panel->gameObject->activeSelf()) << "the trip panel shows at every request";
    ASSERT_EQ(f.route->PathPoints().size(), 2u);
    EXPECT_EQ(f.route->PathPoints().front().get(), f.hero);
    EXPECT_EQ(f.route->LastRequestPoints(), (std::vector<engine::Vector3>{f.Cell(0, 0), f.Cell(2, 0)}));

    engine::GameObject* p2 = f.Tap(2, 1);
    auto second = f.route->wp_path;
    f.Frame();
    // Two taps before the first request came back: the one completing last stays.
    EXPECT_EQ(f.route->wp_path, second);
    EXPECT_EQ(f.walker->Legs(), second->GetPaths());
    EXPECT_EQ(f.Drawn().size(), 3u);
    EXPECT_EQ(f.Markers(), 2u);

    // Markers() and the request change inside the call, but the marker object itself is only
    // checked as gone after the next frame.
    f.route->DeletePoint(p1);
    EXPECT_EQ(f.Markers(), 1u);
    EXPECT_EQ(f.route->Points().front().get(), p2);
    EXPECT_EQ(f.route->LastRequestPoints(), (std::vector<engine::Vector3>{f.Cell(0, 0), f.Cell(2, 1)}));
    f.Frame();
    EXPECT_FALSE(p1Ref) << "the removed marker is destroyed";
    EXPECT_EQ(f.walker->LegCount(), 2u);
    EXPECT_EQ(f.Drawn().size(), 2u);

    // The last point removed: the way from the hero to the base alone, with no cell to walk.
    f.route->DeletePoint(p2);
    f.Frame();
    EXPECT_EQ(f.Markers(), 0u);
    EXPECT_EQ(f.walker->LegCount(), 1u);
    EXPECT_EQ(f.Drawn(), (std::vector<std::pair<int, std::string>>{{1, "-"}}));
    EXPECT_EQ(f.panel->CurPathLength(), 0.0f);
}

TEST(WaypointsControl, AnUnreachablePointKeepsItsMarkerAndLeavesLinesAndLegsAsTheyWere) {
    RouteFixture f;
    f.Tap(2, 0);
    f.Frame();
    auto good = f.route->wp_path;
    auto legs = f.walker->Legs();
    auto drawnBefore = f.Drawn();
    // Equal results from Drawn() would not rule out lines torn down and drawn again alike, so the
    // line objects themselves are tracked.
    std::vector<engine::Ref<engine::GameObject>> lineObjects;
    for (auto& leg : f.lines->DrawnLegs()) lineObjects.emplace_back(leg.line->gameObject);

    engine::Debug::ClearEntries();
    f.Tap(7, 0);  // the island
    auto failed = f.route->wp_path;
    f.Frame();
    f.Frame();
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Error, WaypointsControl::kPathFailedLog));
    EXPECT_EQ(f.Markers(), 2u) << "the new point keeps its marker";
    EXPECT_EQ(f.walker->Legs(), legs);
    EXPECT_EQ(f.Drawn(), drawnBefore);
    for (auto& o : lineObjects) EXPECT_TRUE(o) << "the old lines stay";
    EXPECT_EQ(f.route->wp_path, failed) << "the request started last stays current";

    // A later request that succeeds takes over again.
    f.route->DeletePoint(f.route->Points().back().get());
    f.Frame();
    EXPECT_EQ(f.walker->LegCount(), 2u);
    EXPECT_NE(f.walker->Legs(), legs);
}

// A reached point outside the list is passed over quietly; any other failure of a reached
// point is a fault and is logged as one.
TEST(WaypointsControl, FailuresOfARedrawOrAReachedPointAreContained) {
    struct Case {
        const char* name;
        std::function<void(RouteFixture&)> act;
        std::size_t markersLeft;
        bool newRequest;
        const char* logged;
        bool fault;
    };
    const std::vector<Case> cases = {
        {"a redraw before the request came back", [](RouteFixture& f) { f.route->DrawThePathLine(0, 0); }, 2, false,
         WaypointsControl::kDrawFailedLog, false},
        {"a reached point outside the list", [](RouteFixture& f) { f.route->ReachedPoint(5); }, 2, false, nullptr,
         false},
        {"a negative reached point", [](RouteFixture& f) { f.route->ReachedPoint(-1); }, 2, false, nullptr, false},
        {"the first point reached", [](RouteFixture& f) { f.route->ReachedPoint(0); }, 1, true, nullptr, false},
        {"a point whose marker went elsewhere",
         [](RouteFixture& f) {
             engine::Destroy(f.route->Points().back().get());
             f.Frame();
             f.route->ReachedPoint(0);
         },
         1, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteFixture f;
        engine::Ref<engine::GameObject> first = f.Tap(2, 0);
        f.Tap(2, 1);
        auto before = f.route->wp_path;
        engine::Debug::ClearEntries();
        c.act(f);
        EXPECT_EQ(f.Markers(), c.markersLeft);
        EXPECT_EQ(f.route->wp_path != before, c.newRequest);
        if (c.logged) {
            EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Log, c.logged));
        }
        EXPECT_EQ(engine::Debug::Contains(engine::LogType::Exception, "ReachedPoint failed"), c.fault);
        if (c.newRequest) {
            f.Frame();
            EXPECT_FALSE(first) << "the reached point's marker is gone";
            EXPECT_EQ(f.route->LastRequestPoints().size(), 2u);
        }
    }
}

// Every clearing event removes the markers and the lines. A lost battle leaves the request and the
// walker's legs (the game is over and waits for its message); a restart, a new game and the
// first-run reset forget the whole route, so nothing of it is walked on the next map, not even
// the answer to a request still out when it happened.
TEST(WaypointsControl, ClearingEventsRemoveMarkersAndLinesAndAStartOverForgetsTheWholeRoute) {
    struct Case {
        const char* name;
        engine::Event EventManager::*event;
        bool forgets;
    };
    for (auto [name, event, forgets] :
         {Case{"restart", &EventManager::OnRestartEvent, true},
          Case{"new game", &EventManager::OnStartNewGameEvent, true},
          Case{"end of game", &EventManager::EndGameEvent, false}, Case{"reset", &EventManager::Reset, true}}) {
        for (bool answered : {true, false}) {
            if (!forgets && !answered) continue;
            SCOPED_TRACE(std::string(name) + (answered ? "" : ", the request still out"));
            RouteFixture f;
            engine::Ref<engine::GameObject> a = f.Tap(2, 0);
            engine::Ref<engine::GameObject> b = f.Tap(-2, 1);
            if (answered) f.Frame();
            auto request = f.route->wp_path;
            auto legs = f.walker->Legs();
            (f.events->*event).Invoke();
            for (int i = 0; i < 30; ++i) f.Frame();  // the trip panel slides out
            EXPECT_EQ(f.Markers(), 0u);
            EXPECT_TRUE(f.route->PathPoints().empty());
            EXPECT_FALSE(a);
            EXPECT_FALSE(b);
            EXPECT_TRUE(f.lines->DrawnLegs().empty());
            EXPECT_EQ(f.lines->gameObject->childCount(), 0u);
            if (forgets) {
                EXPECT_EQ(f.route->wp_path, nullptr);
                EXPECT_EQ(f.walker->LegCount(), 0u);
                EXPECT_FALSE(f.panel->gameObject->activeSelf()) << "the trip panel goes with the route";
            } else {
                EXPECT_EQ(f.route->wp_path, request);
                EXPECT_EQ(f.walker->Legs(), legs);
            }
        }
    }
}

}  // namespace
