// What a lost night leaves for the game after it: the night stays frozen until its message is
// answered, and New game and Load day start the morning as a fresh day has it: no route, no
// lines, no trip or point panel, the settings strip back, the clock stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/survival/MainBoardControl.h"
#include "support/HeadlessGameTest.h"

namespace {

class StartOverTest : public HeadlessGameTest {
protected:
    // Seed 1, level 1: three trees far from the camp, Play, and the night comes with the hero
    // away. The frames end in the half second between the lost check and the message.
    HeadlessDriver& LoseTheNightAway() {
        HeadlessOptions options;
        options.seed = 1;
        options.prefs = {"isFirstRun=int:0"};
        auto& d = Build(options);
        for (const char* line : {"wait 3", "load-level 1", "wait 2", "tap-cell -6 1", "tap-cell -6 5", "tap-cell -5 -6",
                                 "menu play", "frames 2430"})
            Do(line);
        return d;
    }
    void Do(const std::string& line) {
        std::ostringstream out;
        ASSERT_EQ(driver->Execute(line, out), "") << line;
    }
    nlohmann::ordered_json State() const { return driver->State(); }
    static std::string Hours(const nlohmann::ordered_json& s) { return s["clock"]["hours"]; }
};

// Play pressed in the wait before the defeat message runs nothing under the message: the clock,
// the wood and the hero stay where the night left them, and the new game starts paused at 8:00.
TEST_F(StartOverTest, PlayInTheWaitBeforeTheDefeatRunsNothingAndTheNewGameStartsPaused) {
    LoseTheNightAway();
    auto decided = State();
    ASSERT_EQ(Hours(decided), "20:00");
    ASSERT_EQ(decided["gameState"], "TimeIsOff");
    ASSERT_EQ(decided["messages"]["open"], false) << "the frames end before the message";
    Do("menu play");
    nlohmann::ordered_json heroCell;
    for (int frames : {1200, 600}) {
        Do("frames " + std::to_string(frames));
        auto s = State();
        // The step under way when the night fell ends within the first wait, and no other.
        if (heroCell.is_null()) heroCell = s["hero"]["cell"];
        EXPECT_EQ(s["hero"]["cell"], heroCell);
        ASSERT_EQ(s["messages"]["open"], true);
        EXPECT_EQ(Hours(s), "20:00");
        EXPECT_EQ(s["clock"]["running"], false);
        EXPECT_EQ(s["gameState"], "TimeIsOff");
        EXPECT_EQ(s["wood"]["count"], decided["wood"]["count"]);
        EXPECT_EQ(s["route"]["walking"], false);
    }
    Do("message newgame");
    Do("frames 120");
    auto s = State();
    EXPECT_EQ(Hours(s), "8:00");
    EXPECT_EQ(s["clock"]["running"], false);
    EXPECT_EQ(s["gameState"], "TimeIsOff");
    EXPECT_EQ(s["menu"]["play"]["icon"], "icon_play");
}

// Both answers to the lost night start the morning without the lost day's route. The day
// reloaded here is the first, which has no snapshot: its map stays, and so do the cells the
// route had selected, which a tap must select again rather than deselect.
TEST_F(StartOverTest, NewGameAndLoadDayStartWithoutTheLostRouteAndATripPlannedThenWalks) {
    for (const char* answer : {"newgame", "load"}) {
        SCOPED_TRACE(answer);
        LoseTheNightAway();
        Do("frames 60");
        auto lost = State();
        ASSERT_EQ(lost["messages"]["open"], true);
        ASSERT_FALSE(lost["route"]["markers"].empty());
        ASSERT_GT(lost["route"]["legs"].get<int>(), 0);
        Do(std::string("message ") + answer);
        Do("frames 60");
        auto s = State();
        EXPECT_TRUE(s["route"]["markers"].empty());
        EXPECT_EQ(s["route"]["legs"], 0);
        EXPECT_TRUE(s["lines"].empty());
        EXPECT_EQ(s["tripPanel"]["shown"], false);
        EXPECT_EQ(s["pointPanel"]["shown"], false);
        EXPECT_EQ(s["menu"]["strip"]["shown"], true);
        for (const auto& cell : s["map"]["cells"]) EXPECT_NE(cell.value("state", ""), "Selected") << cell.dump();

        // The nearest tree to the hero, tapped: one marker, and Play sets him off towards it.
        const auto& hero = s["hero"]["position"];
        nlohmann::ordered_json tree;
        double best = 1e9;
        for (const auto& cell : s["map"]["cells"]) {
            if (cell.value("kind", "") != "Tree") continue;
            double d = std::hypot(cell["x"].get<double>(), cell["y"].get<double>());
            if (d < best) best = d, tree = cell;
        }
        ASSERT_FALSE(tree.is_null());
        Do("tap-cell " + std::to_string(tree["x"].get<int>()) + " " + std::to_string(tree["y"].get<int>()));
        Do("frames 30");
        auto planned = State();
        EXPECT_EQ(planned["route"]["markers"].size(), 1u);
        EXPECT_EQ(planned["route"]["legs"], 2);
        EXPECT_EQ(planned["pointPanel"]["shown"], true);
        Do("menu play");
        Do("frames 240");
        auto walked = State();
        const auto& now = walked["hero"]["position"];
        EXPECT_GT(
            std::hypot(now[0].get<double>() - hero[0].get<double>(), now[1].get<double>() - hero[1].get<double>()), 0.5)
            << walked["route"].dump();
    }
}

// A lost battle drops the route's points but leaves their cells selected; the first day loaded
// again keeps its map, so none of them may stay selected after the load.
TEST_F(StartOverTest, LoadDayAfterALostBattleLeavesNoCellSelected) {
    HeadlessOptions options;
    options.seed = 1;
    options.prefs = {"isFirstRun=int:0", "_animalsSpawnCount=int:0"};
    Build(options);
    for (const char* line : {"wait 3", "load-level 1", "wait 2", "tap-cell -6 1", "tap-cell -6 5", "frames 30"})
        Do(line);
    auto planned = State();
    int selected = 0;
    for (const auto& cell : planned["map"]["cells"]) selected += cell.value("state", "") == "Selected";
    ASSERT_EQ(selected, 2);
    driver->gm()->mainBoard->EndBattle(false);
    Do("frames 60");
    ASSERT_EQ(State()["messages"]["buttons"], nlohmann::json::array({"newgame", "load"}));
    Do("message load");
    Do("frames 60");
    auto s = State();
    for (const auto& cell : s["map"]["cells"]) EXPECT_NE(cell.value("state", ""), "Selected") << cell.dump();
    // A tap on one of them selects it again rather than deselecting it.
    Do("tap-cell -6 1");
    Do("frames 30");
    EXPECT_EQ(State()["route"]["markers"].size(), 1u);
}

}  // namespace
