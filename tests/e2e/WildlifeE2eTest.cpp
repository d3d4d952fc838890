// Battles and the day's animals as a player meets them, on the real executable: a won fight, a
// lost one, and the animals of a new day found again by a new process on the same data folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "E2e.h"

namespace {

using Json = nlohmann::json;

// One wolf on the first shipped level, spawned next to the camp with seed 4, and a hero quick
// enough (a tenth of an hour a cell) to reach it before its first hourly move.
const std::vector<std::string> kArgs = {"--seed", "4"};
std::vector<std::string> Prefs(std::vector<std::string> more) {
    std::vector<std::string> p = {"isFirstRun=int:0", "_animalsSpawnCount=int:1", "SpeedTobrin0=int:100"};
    p.insert(p.end(), more.begin(), more.end());
    return p;
}

// Plays up to the battle's first choice: the wolf's cell is read from the first state by the test,
// so the script is written in two halves.
const char* kStart = "wait 3\nload-level 1\nwait 1\nstate\n";

std::string ToTheWolf(const Json& state) {
    const Json& wolf = state["animals"].at(0);
    return "tap-cell " + std::to_string(wolf["cell"][0].get<int>()) + " " + std::to_string(wolf["cell"][1].get<int>()) +
           "\nframes 2\nmenu play\nwait 1\nstate\n";
}

RunResult Fight(const std::vector<std::string>& prefs, const std::string& fight) {
    RunOptions options;
    options.args = kArgs;
    auto first = RunScriptText(kStart, prefs, options);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    if (first.states.empty() || first.states[0]["animals"].empty()) return first;
    return RunScriptText(std::string(kStart) + ToTheWolf(first.states[0]) + fight, prefs, options);
}

TEST(WildlifeE2e, WalkingIntoAWolfAndBeatingItFeedsTheHeroAndGivesAPoint) {
    auto run = Fight(Prefs({"PowerTobrin0=int:200", "_startMeal=int:3"}),
                     "press Game/Canvas/Battle/Window/Attack\nwait 1.2\nstate\nbattle-stop red\nwait 5\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u) << run.err;
    const Json& before = run.states[0];
    ASSERT_EQ(before["animals"].size(), 1u);
    EXPECT_EQ(before["animals"][0]["kind"], "WOLF");

    const Json& met = run.states[1];
    EXPECT_EQ(met["battle"]["open"], true);
    EXPECT_EQ(met["battle"]["caption"], "Choose an action...");
    EXPECT_EQ(met["battle"]["enemy"]["name"], "WOLF");
    EXPECT_EQ(met["battle"]["enemy"]["health"], 150);
    EXPECT_EQ(met["battle"]["tobrin"]["damage"], 200);
    EXPECT_EQ(met["gameState"], "TimeIsOff");
    EXPECT_EQ(met["animals"][0]["collider"], false);
    EXPECT_EQ(met["hero"]["cell"], before["animals"][0]["cell"]);

    const Json& aiming = run.states[2];
    EXPECT_EQ(aiming["battle"]["caption"], "TOBRIN Attack!");
    EXPECT_EQ(aiming["battle"]["pointerShown"], true);
    EXPECT_FALSE(aiming["battle"]["red"].empty());
    EXPECT_EQ(aiming["battle"]["buttons"]["attack"], true);
    EXPECT_EQ(aiming["battle"]["buttons"]["heal"], false);

    const Json& after = run.states[3];
    EXPECT_EQ(after["battle"]["open"], false);
    EXPECT_EQ(after["battle"]["enemy"]["dead"], true);
    EXPECT_EQ(after["food"]["count"], 3 + 13);
    EXPECT_EQ(after["hero"]["freeSkillPoints"], before["hero"]["freeSkillPoints"].get<int>() + 1);
    EXPECT_TRUE(after["animals"].empty());
    EXPECT_EQ(after["gameState"], "TimeIsOff");
    EXPECT_EQ(after["messages"]["open"], false);
}

TEST(WildlifeE2e, ABattleLostEndsTheGameWithTheLossMessageOverACoveredMap) {
    auto run = Fight(Prefs({"_wolfPower=int:500", "_missProbabilityValue=int:-200"}),
                     "press Game/Canvas/Battle/Window/Attack\nwait 1.2\nbattle-stop white\nwait 8\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.err;
    EXPECT_EQ(run.states[1]["battle"]["open"], true);
    const Json& end = run.states[2];
    EXPECT_EQ(end["battle"]["open"], false);
    EXPECT_EQ(end["battle"]["caption"], "Tobrin is Dead!");
    EXPECT_EQ(end["battle"]["tobrin"]["health"], 0);
    EXPECT_EQ(end["battle"]["enemy"]["health"], 150);  // the hero's stop missed
    EXPECT_EQ(end["messages"]["open"], true);
    EXPECT_EQ(end["messages"]["text"], "Defeat!\n Tobrin was killed in battle! \n Try the new map.");
    EXPECT_EQ(end["gameState"], "TimeIsOff");
    // Every cell of the level lies under the night.
    std::size_t night = 0;
    for (const auto& c : end["map"]["cover"]) night += c["tile"] == "Night";
    EXPECT_GE(night, end["map"]["cells"].size());
    EXPECT_EQ(end["food"]["count"], run.states[0]["food"]["count"]);
}

TEST(WildlifeE2e, ANewDaysAnimalsAreFoundAtTheirSpawnPointsByTheNextProcess) {
    TempDir data;
    RunOptions options;
    options.args = kArgs;
    options.dataDir = data.path();
    // Short hours and wood and food enough for the night at the camp.
    const std::vector<std::string> prefs = {"isFirstRun=int:0", "_dayLenght=float:12", "_startWood=int:100",
                                            "_startMeal=int:100"};
    auto day = RunScriptText(
        "wait 3\nload-level 1\nwait 1\nstate\nmenu play\nwait 12\nstate\nmessage close\nframes 2\nstate\n", prefs,
        options);
    ASSERT_EQ(day.exitCode, 0) << day.err;
    ASSERT_EQ(day.states.size(), 3u) << day.err;
    EXPECT_EQ(day.states[0]["animals"].size(), 10u);
    EXPECT_TRUE(day.states[1]["animals"].empty());  // the night cleared them
    EXPECT_EQ(day.states[1]["messages"]["open"], true);
    const Json& morning = day.states[2];
    ASSERT_EQ(morning["day"], 1);
    const Json& spawned = morning["animals"];
    ASSERT_EQ(spawned.size(), 10u);
    // Day 1: a bear, four foxes, five wolves, in that order.
    std::vector<std::string> kinds;
    for (const auto& a : spawned) kinds.push_back(a["kind"]);
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"BEAR", "FOX", "FOX", "FOX", "FOX", "WOLF", "WOLF", "WOLF", "WOLF", "WOLF"}));

    auto again = RunScriptText("wait 3\nstate\n", {}, options);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const Json& resumed = again.states.at(0);
    EXPECT_EQ(resumed["day"], 1);
    ASSERT_EQ(resumed["animals"].size(), spawned.size());
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(resumed["animals"][i]["kind"], spawned[i]["kind"]);
        EXPECT_EQ(resumed["animals"][i]["cell"], spawned[i]["cell"]);
        EXPECT_NEAR(resumed["animals"][i]["world"][0].get<double>(), spawned[i]["position"][0].get<double>(), 1e-5);
        EXPECT_NEAR(resumed["animals"][i]["world"][1].get<double>(), spawned[i]["position"][1].get<double>(), 1e-5);
    }
}

}  // namespace

namespace {

// The tutorial's rabbit, tapped at the camp cell it walked to, is fought with Run locked, and
// the win moves the tutorial on to the skill point.
TEST(WildlifeE2e, TheTutorialRabbitIsHuntedAndItsWinLeadsToTheSkillPoint) {
    std::string script =
        "frames 6\nwait 3\npress Game/Canvas/TutorialLayer/Tutorial/Next\nwait 3.5\ntap-cell -3 0\nwait 1.5\n"
        "menu play\nwait 26\nstate\ntap-cell 1 1\nwait 1\nmenu play\nwait 9\nstate\n";
    for (int i = 0; i < 5; ++i) script += "press Game/Canvas/Battle/Window/Attack\nwait 1.2\nbattle-stop red\nwait 5\n";
    script += "state\n";
    RunOptions options;
    options.args = {"--seed", "1"};
    auto run = RunScriptText(script, {}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.err;
    const Json& back = run.states[0];
    ASSERT_EQ(back["tutorial"]["step"], 6);
    ASSERT_EQ(back["animals"].size(), 1u);
    EXPECT_EQ(back["animals"][0]["kind"], "RABBIT");
    EXPECT_EQ(back["animals"][0]["cell"], Json::array({1, 1}));

    const Json& fight = run.states[1];
    EXPECT_EQ(fight["battle"]["open"], true);
    EXPECT_EQ(fight["battle"]["enemy"]["name"], "RABBIT");
    EXPECT_EQ(fight["battle"]["buttons"]["run"], false);
    EXPECT_EQ(fight["battle"]["buttons"]["attack"], true);

    const Json& won = run.states[2];
    EXPECT_EQ(won["battle"]["open"], false);
    EXPECT_EQ(won["battle"]["caption"], "RABBIT is Dead!");
    EXPECT_EQ(won["tutorial"]["step"], 9);
    EXPECT_EQ(won["food"]["count"], back["food"]["count"].get<int>() + 7);
    EXPECT_EQ(won["hero"]["freeSkillPoints"], back["hero"]["freeSkillPoints"].get<int>() + 1);
    EXPECT_TRUE(won["animals"].empty());
}

}  // namespace

namespace {

// The board with the day's animals, and the battle panel while the pointer runs, as pictures
// under screens/ of the build folder.
TEST(WildlifeE2e, ScreenshotsOfTheBoardWithAnimalsAndOfABattle) {
    std::filesystem::path dir = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(dir);
    const auto board = dir / "wildlife_board.png", fight = dir / "wildlife_battle.png";
    std::filesystem::remove(board);
    std::filesystem::remove(fight);
    const auto prefs = Prefs({"_wolfPower=int:120", "_missProbabilityValue=int:-150"});
    RunOptions options;
    options.args = kArgs;
    auto first = RunScriptText(kStart, prefs, options);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_FALSE(first.states.at(0)["animals"].empty());
    auto run = RunScriptText(std::string(kStart) + "screenshot " + board.string() + "\n" + ToTheWolf(first.states[0]) +
                                 "press Game/Canvas/Battle/Window/Attack\nwait 1.2\nbattle-stop red\nwait 5\n"
                                 "press Game/Canvas/Battle/Window/Attack\nwait 1.3\nscreenshot " +
                                 fight.string() + "\nstate\n",
                             prefs, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json& mid = run.states.back();
    EXPECT_EQ(mid["battle"]["open"], true);
    EXPECT_EQ(mid["battle"]["pointerShown"], true);
    EXPECT_LT(mid["battle"]["enemy"]["health"], 150);
    EXPECT_LT(mid["battle"]["tobrin"]["health"], 100);
    for (const auto& p : {board, fight}) {
        std::ifstream in(p, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 8u) << p;
        EXPECT_EQ(bytes.substr(1, 3), "PNG") << p;
    }
}

}  // namespace
