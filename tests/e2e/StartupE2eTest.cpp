/*
 * Checks how the process starts and ends: the state of a first and a second start, values given on
 * the command line, exit status 2 for bad input, and time across a pause. The tests go through the
 * script helpers, except where the command line itself is at fault and RunFenwatch is called
 * directly.
 */
#include <gtest/gtest.h>

#include "E2e.h"

// The game starts headless, runs two seconds of fixed frames and reports itself twice.
TEST(StartupE2e, WaitTwoSecondsAndReportStateTwice) {
    auto run = RunScript("wait_and_state.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << run.err;
    for (auto& s : run.states) {
        // 120 frames in 2.0 seconds means a fixed step of 1/60 second. Both reports must show the
        // same frame, so printing a state does not advance the game.
        EXPECT_EQ(s["frame"], 120);
        EXPECT_NEAR(s["time"].get<double>(), 2.0, 1e-6);
        EXPECT_EQ(s["timeScale"], 1.0);
        EXPECT_EQ(s["gameState"], "TimeIsOn");
        EXPECT_EQ(s["isFirstRun"], true);
        EXPECT_EQ(s["loader"]["label"], "GRW...");
        EXPECT_EQ(s["loader"]["value"], 40.0);
        // The state still says first run while the stored key is already 0: this process keeps its
        // answer, and the next start on the same store finds the key.
        EXPECT_EQ(s["prefs"]["isFirstRun"], 0);
        EXPECT_EQ(s["errors"]["open"], false);
        EXPECT_FALSE(s["prefs"].contains("_Errors_LastError")) << s["prefs"]["_Errors_LastError"];
    }
}

// Two processes on one data folder: the first start's key survives, so the second loads the board.
TEST(StartupE2e, SecondStartOnTheSameDataFolderLoadsTheBoard) {
    TempDir data;
    RunOptions options;
    options.dataDir = data.path();
    // Neither start passes prefs, so the data folder is the only thing that can make the second
    // differ from the first.
    auto first = RunScriptText("state\n", {}, options);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.states.at(0)["isFirstRun"], true);
    auto second = RunScriptText("state\n", {}, options);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.states.at(0)["isFirstRun"], false);
    EXPECT_EQ(second.states.at(0)["gameState"], "TimeIsOff");
    EXPECT_EQ(second.states.at(0)["errors"]["open"], false);
    EXPECT_FALSE(second.states.at(0)["prefs"].contains("_Errors_LastError"));
}

// The three prefs cover the int, float and string forms. With isFirstRun given as 1 the state
// still reports false, just as it does for a start that finds 0 stored.
TEST(StartupE2e, PrefsAndSeedFromTheCommandLine) {
    RunOptions options;
    options.args = {"--seed", "7"};
    auto run = RunScriptText("state\n", {"isFirstRun=int:1", "_dayLenght=float:40", "who=string:Tobrin"}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto& s = run.states.at(0);
    EXPECT_EQ(s["isFirstRun"], false);
    EXPECT_EQ(s["prefs"]["_dayLenght"], 40.0);
    EXPECT_EQ(s["prefs"]["who"], "Tobrin");
}

// Usage faults end the run with status 2 and say where.
TEST(StartupE2e, BadScriptsAndArgumentsExitWithStatusTwo) {
    auto badLine = RunScriptText("state\n\n# fine so far\nfly away\nstate\n");
    EXPECT_EQ(badLine.exitCode, 2);
    EXPECT_NE(badLine.err.find("line 4: unknown command 'fly'"), std::string::npos) << badLine.err;
    EXPECT_EQ(badLine.states.size(), 1u);

    auto badPref = RunScriptText("state\n", {"isFirstRun=int:yes"});
    EXPECT_EQ(badPref.exitCode, 2);
    EXPECT_NE(badPref.err.find("isFirstRun"), std::string::npos) << badPref.err;
    // A malformed pref ends the run before the script prints anything.
    EXPECT_TRUE(badPref.states.empty());

    TempDir data;
    auto missing = RunFenwatch({"--headless", "--data-dir", data.path(), "--script", data.path() + "/none.txt"});
    EXPECT_EQ(missing.exitCode, 2);
    auto unknownOption = RunFenwatch({"--headless", "--data-dir", data.path(), "--fly"});
    EXPECT_EQ(unknownOption.exitCode, 2);
}

// In the background the scaled time stands still; back in front it runs at scale 1.
TEST(StartupE2e, ApplicationPauseAndResume) {
    auto run = RunScript("app_pause.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    auto& paused = run.states[0];
    auto& resumed = run.states[1];
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_NEAR(paused["time"].get<double>(), 0.1, 1e-4);
    // Frames go on counting during the pause while scaled time stops: 0.1 seconds is 6 frames at
    // 1/60, so the other 60 of the 66 passed at scale 0. The later 1.1 is one more second at scale
    // 1.
    EXPECT_EQ(paused["frame"], 66);
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_NEAR(resumed["time"].get<double>(), 1.1, 1e-4);

    auto bad = RunScriptText("app sleep\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("line 1: app needs pause or resume"), std::string::npos) << bad.err;
}
