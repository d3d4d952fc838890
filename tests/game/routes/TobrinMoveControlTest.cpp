#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "RouteFixture.h"

using engine::Vector3;
using engine::Vector3Int;

namespace {

TEST(TobrinMoveControl, HoursAndSecondsPerCellFollowTheSpeedWithTiesToEven) {
    struct Case {
        float speed;
        float hours;
        float seconds;
    };
    // 80 s over 24 hours is 3.33 s an hour. The seconds come from the unrounded ratio, not from
    // the rounded hours: at speed 12, 10 / 12 * 3.33 = 2.78 gives 2.8, while 0.8 * 3.33 would give
    // 2.7.
    const float hour = 80.0f / 24.0f;  // the default day
    for (auto [speed, hours, seconds] :
         {Case{10, 1.0f, 3.3f}, Case{11, 0.9f, 3.0f}, Case{12, 0.8f, 2.8f}, Case{13, 0.8f, 2.6f}, Case{15, 0.7f, 2.2f},
          Case{16, 0.6f, 2.1f}, Case{20, 0.5f, 1.7f}}) {
        EXPECT_EQ(TobrinMoveControl::HoursForOneTile(10, speed), hours) << speed;
        EXPECT_EQ(TobrinMoveControl::SecondsForOneTile(10, speed, hour), seconds) << speed;
    }
    // 1.25 and 0.625 are ties: they go to the even neighbour.
    EXPECT_EQ(TobrinMoveControl::HoursForOneTile(10, 8), 1.2f);
    EXPECT_EQ(TobrinMoveControl::HoursForOneTile(10, 16), 0.6f);
    // Scaled in float, 0.35f * 10 comes out as exactly 3.5, a tie that goes to 4 and gives 0.4, so
    // the scaling must not be done in float.
    EXPECT_EQ(TobrinMoveControl::RoundHalfEven(0.35f, 1), 0.3f) << "0.35f lies just below 0.35";
    // A speed of 0 would make a cell last forever; it counts as an hour a cell.
    EXPECT_EQ(TobrinMoveControl::HoursForOneTile(10, 0), 1.0f);
    EXPECT_EQ(TobrinMoveControl::SecondsForOneTile(10, 0, hour), 3.3f);
    // 0 / 0 is not a number, so a zero speed has to be caught before the division.
    EXPECT_EQ(TobrinMoveControl::SecondsForOneTile(0, 0, hour), 3.3f);
}

// Distinct totals of the trip panel, in the order they were shown.
struct Totals {
    std::vector<float> seen;
    // Drops only repeats in a row: 6, 6, 5 becomes 6, 5, but a total that climbs back, as in 5, 4,
    // 5, stays in the list and breaks the expected countdown.
    void Note(float v) {
        if (seen.empty() || seen.back() != v) seen.push_back(v);
    }
};

TEST(TobrinMoveControl, WalksCellByCellWaitsForTheWorkAndEndsAtBase) {
    RouteFixture f;
    engine::Ref<engine::GameObject> tree = f.Tap(3, 0);
    f.Frame();
    ASSERT_EQ(f.walker->LegCount(), 2u);
    EXPECT_EQ(f.Drawn(), (std::vector<std::pair<int, std::string>>{{4, "3"}, {4, "3"}}));
    EXPECT_EQ(f.panel->_text->text, "The trip will take about 6 hours");

    // Paused, nothing moves.
    f.scene.StepFrames(30);
    EXPECT_EQ(f.walker->CurrentWaypoint(), 0);
    EXPECT_EQ(f.hero->GetPosition(), f.Cell(0, 0));

    Totals totals;
    totals.Note(f.panel->CurPathLength());
    f.Play();
    // The hero already stands on waypoint 0, so the first frame of play heads for waypoint 1 and
    // the total falls from 3 + 3 to 2 + 3.
    f.Frame();
    totals.Note(f.panel->CurPathLength());
    EXPECT_EQ(f.walker->CurrentWaypoint(), 1);
    EXPECT_EQ(f.Drawn(), (std::vector<std::pair<int, std::string>>{{3, "2"}, {4, "3"}}))
        << "the current leg from the point headed for";

    std::vector<Vector3Int> stepsAt;  // the cell the hero stands in when each step starts
    int last = f.walker->CurrentWaypoint();
    // The lambda notes a change before it returns onPause, so the change made on arrival is
    // recorded too. A walk that stalls fails here after 3600 frames instead of hanging.
    ASSERT_TRUE(f.RunUntil([&] {
        totals.Note(f.panel->CurPathLength());
        if (f.walker->CurrentWaypoint() != last) {
            last = f.walker->CurrentWaypoint();
            stepsAt.push_back(f.CellOf(f.hero->GetPosition()));
        }
        return f.walker->onPause;
    }));
    EXPECT_EQ(stepsAt, (std::vector<Vector3Int>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(f.CellOf(f.hero->GetPosition()), Vector3Int(3, 0, 0));
    EXPECT_EQ(f.walker->CurrentPathIndex(), 0);
    EXPECT_EQ(f.Drawn(), (std::vector<std::pair<int, std::string>>{{4, "3"}})) << "only the way back";

    // The work stays on until the hero's work ends.
    f.scene.StepFrames(30);
    EXPECT_TRUE(f.walker->onPause);
    f.events->OnTobrinWorkStop.Invoke();
    EXPECT_FALSE(f.walker->onPause);
    EXPECT_EQ(f.walker->CurrentPathIndex(), 1);
    EXPECT_EQ(f.Markers(), 0u);

    ASSERT_TRUE(f.RunUntil([&] {
        totals.Note(f.panel->CurPathLength());
        return f.walker->reachedEndOfPath;
    }));
    EXPECT_EQ(totals.seen, (std::vector<float>{6, 5, 4, 3, 2, 1, 0}));
    f.scene.StepFrames(20);
    EXPECT_EQ(f.CellOf(f.hero->GetPosition()), Vector3Int(0, 0, 0));
    EXPECT_FALSE(tree);
    EXPECT_TRUE(f.lines->DrawnLegs().empty()) << "the end of the route clears the lines";
    EXPECT_FALSE(f.panel->gameObject->activeSelf()) << "a total of 0 slides the panel out";
    EXPECT_EQ(f.panel->gameObject->localPosition.y, PathCalculator::kHiddenY);
}

// The end of a work with no leg after it is passed over quietly; any other failure there is a
// fault and is logged as one. Either way the walker keeps what it has.
TEST(TobrinMoveControl, AWorkEndWithNoLegLeftIsQuietAndAnyOtherFailureIsLogged) {
    struct Case {
        const char* name;
        std::function<void(RouteFixture&)> arrange;
        int index;  // the leg index after the work's end
        bool fault;
    };
    const std::vector<Case> cases = {
        {"no leg after the work", [](RouteFixture&) {}, 1, false},
        {"no route control", [](RouteFixture& f) { f.walker->theWay = nullptr; }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteFixture f;
        c.arrange(f);
        engine::Debug::ClearEntries();
        f.walker->GetNextPointPath();
        EXPECT_EQ(f.walker->CurrentPathIndex(), c.index);
        EXPECT_EQ(engine::Debug::Contains(engine::LogType::Exception, "GetNextPointPath failed"), c.fault);
    }
}

TEST(TobrinMoveControl, ATapWhileWalkingGoesOnFromTheCellOfTheTap) {
    RouteFixture f;
    f.Tap(3, 0);
    f.Frame();
    f.Play();
    ASSERT_TRUE(f.RunUntil([&] { return f.walker->CurrentWaypoint() == 2; }));
    f.scene.StepFrames(2);  // between cells 1 and 2
    // Read before the request's frame, because that frame can move the hero on.
    const Vector3 atTap = f.hero->GetPosition();
    const Vector3 nearest = f.finder->GetNearest(atTap)->Position();

    f.Tap(-2, 0);
    f.Frame();
    ASSERT_EQ(f.walker->LegCount(), 3u);
    EXPECT_EQ(f.walker->CurrentPathIndex(), 0);
    EXPECT_EQ(f.walker->Legs()[0]->vectorPath.front(), nearest);
    EXPECT_EQ(f.CellOf(f.walker->Legs()[1]->vectorPath.back()), Vector3Int(-2, 0, 0));
    ASSERT_TRUE(f.RunUntil([&] { return f.walker->onPause; }));
    EXPECT_EQ(f.CellOf(f.hero->GetPosition()), Vector3Int(3, 0, 0));
    EXPECT_EQ(f.Markers(), 2u);
}

TEST(TobrinMoveControl, ATapWhileWorkingWaitsForTheWorkThenTakesTheSecondLeg) {
    RouteFixture f;
    f.Tap(3, 0);
    f.Frame();
    f.Play();
    ASSERT_TRUE(f.RunUntil([&] { return f.walker->onPause; }));

    // The point being worked is still in the route, so the request runs hero, (3, 0), (3, -1),
    // base: three legs, the first of them within one cell.
    f.Tap(3, -1);
    f.Frame();
    ASSERT_EQ(f.walker->LegCount(), 3u);
    EXPECT_EQ(f.walker->Legs()[0]->vectorPath.size(), 1u) << "hero to the point being worked: a single point";
    f.scene.StepFrames(30);
    EXPECT_TRUE(f.walker->onPause) << "still waiting for the work";
    EXPECT_EQ(f.CellOf(f.hero->GetPosition()), Vector3Int(3, 0, 0));

    f.events->OnTobrinWorkStop.Invoke();
    EXPECT_EQ(f.walker->CurrentPathIndex(), 1);
    f.Frame();
    EXPECT_EQ(f.Markers(), 1u) << "the worked point is dropped";
    ASSERT_TRUE(f.RunUntil([&] { return f.walker->onPause; }));
    EXPECT_EQ(f.CellOf(f.hero->GetPosition()), Vector3Int(3, -1, 0));
}

TEST(TobrinMoveControl, APauseInMidCellEndsTheStepOnTheCellHeadedFor) {
    RouteFixture f;
    f.Tap(3, 0);
    f.Frame();
    f.Play();
    f.Frame();
    ASSERT_EQ(f.walker->CurrentWaypoint(), 1);
    f.scene.StepFrames(2);  // a third of the way
    // 0.4 is the waypoint distance set by the fixture; farther out than that, the hero does not
    // yet count as having reached cell 1.
    ASSERT_GT(Vector3::Distance(f.hero->GetPosition(), f.Cell(1, 0)), 0.4f);
    f.Pause();
    f.scene.StepFrames(30);
    EXPECT_LT(Vector3::Distance(f.hero->GetPosition(), f.Cell(1, 0)), 1e-4f)
        << "the running move still ends on its cell";
    EXPECT_EQ(f.walker->CurrentWaypoint(), 1) << "no step while paused";

    f.Play();
    f.Frame();
    EXPECT_EQ(f.walker->CurrentWaypoint(), 2) << "the next step starts at once";
}

// The new map may have water where the old route went: nothing of it is walked.
TEST(TobrinMoveControl, ANewGameStopsTheWalkAndDropsTheLegs) {
    RouteFixture f;
    f.Tap(3, 0);
    f.Frame();
    f.Play();
    ASSERT_TRUE(f.RunUntil([&] { return f.walker->onPause; }));
    f.events->OnStartNewGameEvent.Invoke();
    EXPECT_FALSE(f.walker->CanMove());
    EXPECT_FALSE(f.walker->onPause);
    EXPECT_EQ(f.walker->CurrentPathIndex(), 0);
    EXPECT_EQ(f.walker->CurrentWaypoint(), 0);
    EXPECT_EQ(f.walker->LegCount(), 0u);
    // Play and the end of the work the old route waited for find nothing to walk (once the
    // step under way has ended).
    for (int i = 0; i < 30; ++i) f.Frame();
    engine::Vector3 at = f.walker->gameObject->GetPosition();
    f.Play();
    f.events->OnTobrinWorkStop.Invoke();
    for (int i = 0; i < 60; ++i) f.Frame();
    EXPECT_EQ(f.walker->gameObject->GetPosition(), at);
}

}  // namespace
