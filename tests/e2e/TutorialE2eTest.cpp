#include <string>

#include <gtest/gtest.h>

#include "E2e.h"

namespace {

const nlohmann::json* CellOf(const nlohmann::json& state, int x, int y) {
    for (auto& c : state["map"]["cells"])
        if (c["x"] == x && c["y"] == y) return &c;
    return nullptr;
}

// The first run as a new player plays it, up to the hero's return with the tree's wood; a
// second start on the same data folder is a normal game on a shipped level.
TEST(TutorialE2e, AFirstRunGuidesThePlayerToTheTreeAndBackAndTheNextStartIsANormalGame) {
    TempDir data;
    RunOptions options;
    options.dataDir = data.path();
    auto run = RunScript("tutorial_first_run.txt", {}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 5u) << run.err;

    const auto& opening = run.states[0];
    EXPECT_EQ(opening["isFirstRun"], true);
    EXPECT_EQ(opening["tutorial"]["step"], 1);
    EXPECT_EQ(opening["tutorial"]["backShown"], true);
    EXPECT_EQ(opening["tutorial"]["nextShown"], true);
    EXPECT_EQ(opening["menu"]["play"]["interactable"], false);
    EXPECT_EQ(opening["menu"]["strip"]["shown"], false);

    const auto& select = run.states[1];
    EXPECT_EQ(select["tutorial"]["step"], 2);
    EXPECT_EQ(select["tutorial"]["backShown"], false);
    EXPECT_EQ(select["tutorial"]["text"], "This is Tobrin.\nThis is the Camp.\n Tobrin has to light the fire.\n \n[Select tree]");
    EXPECT_EQ(select["menu"]["play"]["icon"], "icon_play");

    const auto& route = run.states[2];
    EXPECT_EQ(route["tutorial"]["step"], 3);
    EXPECT_EQ((*CellOf(route, 2, 1))["state"], "Selected");
    EXPECT_EQ(route["route"]["legs"], 2);
    EXPECT_EQ(route["menu"]["play"]["interactable"], true);
    EXPECT_EQ(route["tripPanel"]["shown"], false);

    const auto& walk = run.states[3];
    EXPECT_EQ(walk["tutorial"]["step"], 5);
    EXPECT_EQ(walk["tutorial"]["text"], "Tobrin went on his way.\n Chopping trees takes time.");
    EXPECT_EQ(walk["gameState"], "TimeIsOn");
    EXPECT_EQ(walk["menu"]["play"]["interactable"], false);

    const auto& back = run.states[4];
    EXPECT_EQ(back["tutorial"]["step"], 6);
    EXPECT_EQ(back["tutorial"]["text"], "Now the fire gives light!.\n But Tobrin needs food.\n \n[Select Rabbit]");
    EXPECT_EQ(back["gameState"], "TimeIsOff");
    EXPECT_EQ(back["hero"]["onBase"], true);
    EXPECT_EQ(back["hero"]["backpack"], 0);
    EXPECT_GT(back["wood"]["count"].get<int>(), opening["wood"]["count"].get<int>());
    EXPECT_EQ(back["tutorial"]["nextAnimal"], 7);

    auto again = RunScriptText("wait 3\nstate\n", {}, options);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const auto& normal = again.states.at(0);
    EXPECT_EQ(normal["isFirstRun"], false);
    EXPECT_EQ(normal["tutorial"]["shown"], false);
    EXPECT_EQ(normal["menu"]["play"]["interactable"], true);
    EXPECT_EQ(normal["menu"]["camp"]["interactable"], true);
    EXPECT_GT(normal["map"]["cells"].size(), 120u);  // a shipped level, not the tutorial's map
}

}  // namespace
