/*
 * Checks how a found route becomes lines, hour markers and a trip total. A tap sets a route point,
 * and the next frame completes the path request and draws it; DrawThePaths can then draw the same
 * slots again from a later leg and point. The total goes to the trip panel, which slides in or out
 * over several frames, so the tests step about 20 frames before they ask whether it is active.
 * Settings, the night and the first run each change what is shown.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RouteFixture.h"
#include "game/core/GameSettings.h"

using Drawing = std::vector<std::pair<int, std::string>>;

namespace {

// A route from the camp to a tree three cells away: two legs of 4 points each.
struct CampToTree : RouteFixture {
    // The frame is needed: right after the tap the request's slots are still empty.
    CampToTree() {
        Tap(3, 0);
        Frame();
    }
    // A reference to the slots of the current request. A test that still needs them after another
    // tap has to copy them.
    const std::vector<std::shared_ptr<engine::ABPath>>& Slots() { return route->wp_path->GetPaths(); }
    engine::Vector3 MarkerAt(std::size_t leg) { return lines->DrawnLegs().at(leg).info->gameObject->GetPosition(); }
};

TEST(PathLineControl, LinesMarkersAndTotalsAsTheWalkGoesOn) {
    struct Case {
        const char* moment;
        int startPath, pointIndex;
        // One pair for each leg: the number of points in its line and its marker's text, "-" where
        // it has no marker.
        Drawing drawn;
        std::vector<engine::Vector3Int> markerCells;
        float total;
    };
    // A cell takes one hour here. The point index cuts only the first leg drawn: heading for point
    // 1 leaves points 1 to 3, which is 3 points and 2 hours, and with the 3 hours back the total
    // is 5. At point 3 a single point is left, so there is no time to show and no marker. In these
    // rows a marker sits on the second point of what is drawn: cell 1 on the way out, cell 2 on
    // the way back.
    const std::vector<Case> cases = {
        {"the request completes", 0, 0, {{4, "3"}, {4, "3"}}, {{1, 0, 0}, {2, 0, 0}}, 6},
        {"heading for point 1", 0, 1, {{3, "2"}, {4, "3"}}, {{2, 0, 0}, {2, 0, 0}}, 5},
        {"the first leg at its last point", 0, 3, {{1, "-"}, {4, "3"}}, {{2, 0, 0}}, 3},
        {"the end of the first leg", 1, 0, {{4, "3"}}, {{2, 0, 0}}, 3},
        {"beyond the last slot", 2, 0, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        CampToTree f;
        f.lines->DrawThePaths(f.Slots(), c.startPath, c.pointIndex);
        EXPECT_EQ(f.Drawn(), c.drawn);
        std::vector<engine::Vector3Int> markerCells;
        for (auto& leg : f.lines->DrawnLegs())
            if (leg.info) markerCells.push_back(f.CellOf(leg.info->gameObject->GetPosition()));
        EXPECT_EQ(markerCells, c.markerCells);
        EXPECT_EQ(f.panel->CurPathLength(), c.total);
        f.scene.StepFrames(20);
        EXPECT_EQ(f.panel->gameObject->activeSelf(), c.total != 0) << "a total of 0 slides the panel out";
        // One child for each line and one for each marker: 2 + 2 = 4 in the first row, 2 + 1 = 3
        // in the third. The fixture has already drawn the route once, so leftovers would raise the
        // count.
        EXPECT_EQ(
            f.lines->gameObject->childCount(),
            f.lines->DrawnLegs().size() + static_cast<std::size_t>(std::count_if(
                                              c.drawn.begin(), c.drawn.end(), [](auto& d) { return d.second != "-"; })))
            << "each drawing replaces the one before";
    }
}

TEST(PathLineControl, TheTripTextSaysHoursInTheShortestForm) {
    struct Case {
        float hours;
        const char* text;
    };
    // Only exactly 1 takes the singular; 0.5 stays plural. The last two rows round first, because
    // a float product such as 0.9f * 3 need not be the float nearest to 2.7.
    for (auto [hours, text] :
         {Case{6, "The trip will take about 6 hours"}, Case{1, "The trip will take about 1 hour"},
          Case{0.5f, "The trip will take about 0.5 hours"}, Case{2.7f, "The trip will take about 2.7 hours"},
          Case{PathLineControl::RoundHours(0.9f * 3), "The trip will take about 2.7 hours"},
          Case{PathLineControl::RoundHours(0.7f * 7), "The trip will take about 4.9 hours"}}) {
        EXPECT_EQ(PathCalculator::TripText(hours), text) << hours;
    }
    RouteFixture f;
    f.panel->SetDuration(2.5f);
    EXPECT_EQ(f.panel->_text->text, "The trip will take about 2.5 hours");
    f.panel->SetDuration(0);
    EXPECT_EQ(f.panel->_text->text, "The trip will take about 2.5 hours") << "a total of 0 only hides the panel";
}

TEST(PathLineControl, ASlotNotFoundYetEndsTheDrawingWhereItIsReached) {
    CampToTree f;
    // A copy, not a reference: it keeps the found paths while the next tap brings a new request.
    auto found = f.Slots();
    f.Tap(3, 1);  // a new request whose slots are still empty
    f.lines->DrawThePaths(found, 0, 0);
    const float total = f.panel->CurPathLength();
    // One found slot, then an empty one: the first leg is drawn whole, and the second has its line
    // object but no points when the exception comes.
    std::vector<std::shared_ptr<engine::ABPath>> mixed = {found[0], f.Slots()[1]};
    EXPECT_THROW(f.lines->DrawThePaths(mixed, 0, 0), std::out_of_range);
    EXPECT_EQ(f.Drawn(), (Drawing{{4, "3"}, {0, "-"}})) << "what was made before the failure stays";
    EXPECT_EQ(f.panel->CurPathLength(), total) << "the total is not updated";
}

TEST(PathLineControl, SettingsSwitchLinesMarkersAndThePanel) {
    struct Case {
        const char* name;
        bool line, marker, panel;
    };
    for (auto [name, lineOn, markerOn, panelOn] :
         {Case{"all on", true, true, true}, Case{"no lines", false, true, true}, Case{"no markers", true, false, true},
          Case{"no trip panel", true, true, false}}) {
        SCOPED_TRACE(name);
        RouteFixture f;
        auto* settings = f.scene.CreateObject("Settings")->AddComponent<GameSettings>();
        settings->_settins = {{SettingItemType::PATHLINE, "Route lines", lineOn},
                              {SettingItemType::PATHINFOPOINT, "Route times", markerOn},
                              {SettingItemType::PATHINFOPANEL, "Trip panel", panelOn}};
        // Set before the tap, since the frame after it already draws by these settings.
        f.gm->settings = settings;
        f.Tap(3, 0);
        f.Frame();
        ASSERT_EQ(f.lines->DrawnLegs().size(), 2u) << "line objects are made whatever the setting";
        for (auto& leg : f.lines->DrawnLegs()) {
            EXPECT_EQ(leg.line->_line->positionCount(), lineOn ? 4 : 0);
            ASSERT_TRUE(leg.info);
            // A marker that is switched off is still made and given its text; it is only inactive.
            EXPECT_EQ(leg.info->gameObject->activeSelf(), markerOn);
            EXPECT_EQ(leg.info->text->text, "3");
        }
        f.scene.StepFrames(20);
        EXPECT_EQ(f.panel->gameObject->activeSelf(), panelOn);
        EXPECT_EQ(f.panel->_text->text, "The trip will take about 6 hours") << "the text is written in any case";
    }
}

TEST(PathLineControl, TheNightClearsTheLinesAndSlidesThePanelOut) {
    CampToTree f;
    f.scene.StepFrames(20);
    ASSERT_TRUE(f.panel->gameObject->activeSelf());
    EXPECT_EQ(f.panel->gameObject->localPosition.y, PathCalculator::kShownY);
    f.events->OnNight.Invoke();
    f.scene.StepFrames(20);
    EXPECT_EQ(f.lines->gameObject->childCount(), 0u);
    EXPECT_FALSE(f.panel->gameObject->activeSelf());
    EXPECT_EQ(f.panel->gameObject->localPosition.y, PathCalculator::kHiddenY);
    EXPECT_EQ(f.Markers(), 1u) << "the night leaves the route points";
}

TEST(PathCalculator, AShowRightAfterAHideKeepsThePanelIn) {
    RouteFixture f;
    f.panel->ShowPanel();
    f.scene.StepFrames(20);
    f.panel->HidePanel();
    // One frame lets the slide out begin, so the second show meets it halfway. The 30 frames
    // afterwards are more than a slide takes, so a hide that still ran to its end would be seen.
    f.Frame();
    f.panel->ShowPanel();
    f.scene.StepFrames(30);
    EXPECT_TRUE(f.panel->gameObject->activeSelf());
    EXPECT_EQ(f.panel->gameObject->localPosition.y, PathCalculator::kShownY);
}

TEST(PathCalculator, TheTutorialLeavesThePanelAlone) {
    RouteFixture f;
    // Unlike the panel setting, which still lets the text be written, the first run leaves the
    // text empty too.
    f.gm->isFirstRun = true;
    f.Tap(3, 0);
    f.Frame();
    f.scene.StepFrames(20);
    EXPECT_FALSE(f.panel->gameObject->activeSelf());
    EXPECT_EQ(f.panel->_text->text, "");
}

}  // namespace
