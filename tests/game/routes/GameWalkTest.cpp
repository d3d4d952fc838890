// The walk in the whole game, headless, on the first shipped level: the hero's work, the ground's
// cells and the camp around the walker.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/NumberText.h"
#include "game/driver/HeadlessDriver.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/PathInfoControl.h"
#include "game/routes/PathLine.h"
#include "game/routes/PathLineControl.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/routes/WaypointsControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/WoodControl.h"
#include "game/world/GroundControl.h"
#include "game/world/TileControl.h"

namespace fs = std::filesystem;

namespace {

// Each test builds its own GameDay, so wood, route and prefs start afresh. Only the driver is
// owned here: board, walker and hero are plain pointers into the scene it runs, and they must not
// be used once the driver is reset.
struct GameDay {
    std::string dir;
    std::unique_ptr<HeadlessDriver> driver;
    MainBoardControl* board = nullptr;
    TobrinMoveControl* walker = nullptr;
    TobrinControl* hero = nullptr;

    // An hour of work a tree and no burning by day: the wood changes only by unloading. No
    // animals: a battle on the way would hold the walk wherever they happen to roam.
    GameDay() {
        // mkdtemp writes the unique name over the X's in place, so the path has to sit in a
        // writable string that ends with them.
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-walk-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        engine::AppPaths::Configure("fenwatch", dir);
        engine::PlayerPrefs::Open(":memory:");
        engine::Debug::SetConsole(false);
        HeadlessOptions options;
        options.seed = 1;
        options.prefs = {"isFirstRun=int:0", "_timeOnTree=int:1", "_woodPerHour=float:0", "_animalsSpawnCount=int:0"};
        driver = std::make_unique<HeadlessDriver>(options);
        // The level must be loaded before the pointers below are taken. Exec's ASSERT leaves only
        // Exec itself, so after a failed command the constructor still carries on, with the test
        // already marked as failed.
        Exec("wait 3");
        Exec("load-level 1");
        Exec("frames 2");
        board = driver->gm()->mainBoard.get();
        hero = board->tobrin.get();
        walker = hero->tobrinMove.get();
    }
    ~GameDay() {
        // The driver goes first, so that the game is torn down while the prefs and the app paths
        // are still in place; the directory is removed last.
        driver.reset();
        engine::PlayerPrefs::Close();
        engine::Debug::SetConsole(true);
        engine::AppPaths::Reset();
        fs::remove_all(dir);
    }
    void Exec(const std::string& line) {
        std::ostringstream out;
        ASSERT_EQ(driver->Execute(line, out), "") << line;
    }
    void Tap(int x, int y) { Exec("tap-cell " + std::to_string(x) + " " + std::to_string(y)); }
    TileControl* Tile(int x, int y) {
        return board->ground->GetTileControlByPosition(board->ground->_ground->GetCellCenterWorld({x, y, 0}));
    }
    int Wood() { return board->wood->Quantity; }
    std::size_t Markers() { return board->targets->Points().size(); }
    // The condition is checked before the first step and once more after the last. One that
    // already holds costs no frame, and a limit of 0 still checks once. On success the scene
    // stands in the very frame where the condition became true.
    template <class F>
    bool RunUntil(F condition, int limit = 60 * 120) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            driver->scene().Step(HeadlessDriver::kFrameSeconds);
        }
        return condition();
    }
};

// Level 1 around the camp: trees at (2, 1) and (-2, -1) on either side of it, plain ground at
// (1, 1).
TEST(GameWalk, ARouteAcrossTheCampUnloadsThereAndAgainAtTheEnd) {
    GameDay day;
    ASSERT_EQ(day.Tile(2, 1)->type, MyTileType::Tree);
    ASSERT_EQ(day.Tile(-2, -1)->type, MyTileType::Tree);
    day.Tap(2, 1);
    day.Tap(-2, -1);
    day.Exec("frames 2");
    day.Exec("menu play");
    const int start = day.Wood();

    // Both halves are needed: the load is read only when the work is over, so that first is the
    // whole yield of the tree.
    ASSERT_TRUE(day.RunUntil([&] { return day.hero->GetBackpack() > 0 && !day.hero->IsAtWork(); }));
    const int first = day.hero->GetBackpack();
    EXPECT_EQ(day.Wood(), start);

    ASSERT_TRUE(day.RunUntil([&] { return day.hero->GetBackpack() == 0; }));
    EXPECT_EQ(day.Markers(), 1u) << "unloaded on the way, with the second tree still ahead";
    EXPECT_TRUE(day.board->ground->CheckOnBase(day.hero->gameObject->GetPosition()));
    day.Exec("frames 60");  // the stock counts the wood in
    EXPECT_EQ(day.Wood(), start + first);

    ASSERT_TRUE(day.RunUntil([&] { return day.walker->reachedEndOfPath; }));
    day.Exec("frames 60");
    // The emptied backpack took the whole second tree.
    EXPECT_EQ(day.Wood(), start + 2 * first);
    EXPECT_EQ(day.hero->GetBackpack(), 0);
    EXPECT_EQ(day.Markers(), 0u);
    EXPECT_TRUE(day.hero->IsOnBase());
}

TEST(GameWalk, APointOnPlainGroundIsPassedInTheSameFrame) {
    GameDay day;
    ASSERT_EQ(day.Tile(1, 1)->type, MyTileType::Ground);
    day.Tap(1, 1);
    day.Tap(-2, -1);
    day.Exec("frames 2");
    day.Exec("menu play");
    // Entries from the taps and from the start of play are dropped, so the log found below can
    // only come from the walk itself.
    engine::Debug::ClearEntries();
    ASSERT_TRUE(day.RunUntil([&] { return day.walker->CurrentPathIndex() == 1; }));
    EXPECT_FALSE(day.walker->onPause) << "no work: the walk goes on at once";
    EXPECT_EQ(day.Tile(1, 1)->state, MyTileState::Unselected);
    EXPECT_EQ(day.Markers(), 1u);
    // The redraw right after the leg end read the new request before it was found.
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Log, WaypointsControl::kDrawFailedLog));
    day.Exec("frames 1");
    // Two legs remain, from the hero to the tree and from the tree home; the point already passed
    // no longer has one.
    EXPECT_EQ(day.walker->LegCount(), 2u) << "the new request took over";
}

TEST(GameWalk, ATapOnTheCellBeingWorkedCancelsTheWorkAndTheWalkGoesOn) {
    GameDay day;
    day.Tap(2, 1);
    day.Exec("frames 2");
    day.Exec("menu play");
    ASSERT_TRUE(day.RunUntil([&] { return day.hero->IsAtWork(); }));
    EXPECT_TRUE(day.walker->onPause);
    day.Tap(2, 1);
    EXPECT_FALSE(day.walker->onPause);
    // Leg 0 led to the tree and leg 1 leads home. No frame runs after the tap, so the cancel has
    // to take effect within the tap itself.
    EXPECT_EQ(day.walker->CurrentPathIndex(), 1);
    EXPECT_EQ(day.Markers(), 0u);
    EXPECT_EQ(day.Tile(2, 1)->type, MyTileType::Tree) << "the tree keeps its wood";
    ASSERT_TRUE(day.RunUntil([&] { return day.walker->reachedEndOfPath; }));
    EXPECT_TRUE(day.board->ground->CheckOnBase(day.hero->gameObject->GetPosition()));
}

TEST(GameWalk, TheHerosSpeedSetsTheHoursShownAndTheLengthOfTheNextStep) {
    GameDay day;
    engine::PlayerPrefs::SetInt("SpeedTobrin" + std::to_string(day.hero->ID), 11);
    // 10 / 11 = 0.909, rounded to one decimal.
    EXPECT_EQ(day.walker->GetHoursForOneTile(), 0.9f);
    day.Tap(2, 1);
    day.Tap(-2, -1);
    day.Exec("frames 2");
    auto* lines = day.board->targets->_line.get();
    // Hero to the first tree, first tree to the second, and the way home.
    ASSERT_EQ(lines->DrawnLegs().size(), 3u);
    float sum = 0;
    for (auto& leg : lines->DrawnLegs()) {
        // A line has a point at both ends, so 4 points mean 3 cells to cross, or 0.9 * 3 = 2.7
        // hours.
        const int cells = leg.line->_line->positionCount() - 1;
        ASSERT_TRUE(leg.info);
        EXPECT_EQ(leg.info->text->text, ShortestText(PathLineControl::RoundHours(0.9f * cells)));
        sum += cells;
    }
    // The total is rounded once from all the cells; adding up the legs' rounded hours could give a
    // different number.
    EXPECT_EQ(day.board->pathCalculator->CurPathLength(), PathLineControl::RoundHours(0.9f * sum));

    // Raised during the walk: the time of a step is read anew at every step.
    day.Exec("menu play");
    day.Exec("frames 1");
    // With a day of 80 s an hour lasts 3.33 s, and 3.33 * 10 / 11 = 3.03 rounds to 3.0. At speed
    // 20 the same sum gives 1.67, hence 1.7.
    EXPECT_EQ(day.walker->GetSecondsForOneTile(), 3.0f);
    engine::PlayerPrefs::SetInt("SpeedTobrin" + std::to_string(day.hero->ID), 20);
    EXPECT_EQ(day.walker->GetSecondsForOneTile(), 1.7f);
    EXPECT_EQ(day.walker->GetHoursForOneTile(), 0.5f);
}

}  // namespace
