#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "E2e.h"

namespace {

// Returns a pointer into the given state, so that state must outlive it; a cell absent from the
// map gives nullptr.
const nlohmann::json* CellOf(const nlohmann::json& state, int x, int y) {
    for (auto& c : state["map"]["cells"])
        if (c["x"] == x && c["y"] == y) return &c;
    return nullptr;
}

// The whole first run as a new player plays it, from the opening message to the morning after
// the tutorial's night; a second start on the same data folder is the main board's day 1.
TEST(TutorialE2e, AFirstRunPlaysTheWholeTutorialAndTheNextStartIsTheMainBoard) {
    TempDir data;
    RunOptions options;
    options.dataDir = data.path();
    options.args = {"--seed", "7"};
    auto run = RunScript("tutorial_first_run.txt", {}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 14u) << run.err;
    auto step = [&](std::size_t i) { return run.states[i]["tutorial"]["step"].get<int>(); };

    const auto& opening = run.states[0];
    EXPECT_EQ(opening["isFirstRun"], true);
    EXPECT_EQ(step(0), 1);
    EXPECT_EQ(opening["tutorial"]["backShown"], true);
    EXPECT_EQ(opening["tutorial"]["nextShown"], true);
    EXPECT_EQ(opening["menu"]["play"]["interactable"], false);
    EXPECT_EQ(opening["menu"]["strip"]["shown"], false);

    const auto& select = run.states[1];
    EXPECT_EQ(step(1), 2);
    EXPECT_EQ(select["tutorial"]["backShown"], false);
    EXPECT_EQ(select["tutorial"]["text"],
              "This is Tobrin.\nThis is the Camp.\n Tobrin has to light the fire.\n \n[Select tree]");
    EXPECT_EQ(select["menu"]["play"]["icon"], "icon_play");

    const auto& route = run.states[2];
    EXPECT_EQ(step(2), 3);
    EXPECT_EQ((*CellOf(route, -3, 0))["state"], "Selected");
    EXPECT_EQ(route["route"]["legs"], 2);
    EXPECT_EQ(route["menu"]["play"]["interactable"], true);
    EXPECT_EQ(route["tripPanel"]["shown"], false);

    const auto& walk = run.states[3];
    EXPECT_EQ(step(3), 5);
    EXPECT_EQ(walk["tutorial"]["text"], "Tobrin went on his way.\n Chopping trees takes time.");
    EXPECT_EQ(walk["gameState"], "TimeIsOn");
    EXPECT_EQ(walk["menu"]["play"]["interactable"], false);
    ASSERT_EQ(walk["animals"].size(), 1u);
    EXPECT_EQ(walk["animals"][0]["kind"], "RABBIT");

    const auto& back = run.states[4];
    EXPECT_EQ(step(4), 6);
    EXPECT_EQ(back["tutorial"]["text"], "Now the fire gives light!.\n But Tobrin needs food.\n \n[Select Rabbit]");
    EXPECT_EQ(back["gameState"], "TimeIsOff");
    EXPECT_EQ(back["hero"]["onBase"], true);
    EXPECT_EQ(back["hero"]["backpack"], 0);
    EXPECT_GT(back["wood"]["count"].get<int>(), opening["wood"]["count"].get<int>());
    EXPECT_EQ(back["animals"][0]["cell"], nlohmann::json::array({1, 1}));

    EXPECT_EQ(step(5), 7);  // the rabbit tapped
    EXPECT_EQ(run.states[5]["menu"]["play"]["interactable"], true);
    EXPECT_EQ(run.states[5]["pointPanel"]["shown"], true);
    EXPECT_EQ(run.states[5]["pointPanel"]["texts"]["wood"], "0");
    EXPECT_EQ(step(6), 8);  // Play: the hero goes for it
    EXPECT_EQ(run.states[6]["tutorial"]["text"], "");
    EXPECT_EQ(run.states[7]["battle"]["open"], true);
    EXPECT_EQ(run.states[7]["battle"]["buttons"]["run"], false);

    const auto& won = run.states[8];
    EXPECT_EQ(step(8), 9);
    EXPECT_EQ(won["battle"]["open"], false);
    EXPECT_EQ(won["animals"].size(), 0u);
    EXPECT_EQ(won["food"]["count"], 7);
    EXPECT_EQ(won["hero"]["freeSkillPoints"], 1);
    EXPECT_EQ(won["tutorial"]["color"], nlohmann::json::array({0.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(won["menu"]["hero"]["interactable"], true);
    EXPECT_EQ(won["menu"]["play"]["interactable"], false);

    EXPECT_EQ(run.states[9]["dialog"]["panel"], "TobrinInfo");
    EXPECT_EQ(run.states[9]["tutorial"]["text"], "");
    const auto& accepted = run.states[10];
    EXPECT_EQ(step(10), 10);
    EXPECT_EQ(accepted["tutorial"]["text"],
              "The night is coming! \n Tobrin has to be back at camp by 20:00 \n \n [Press the Play button]");
    EXPECT_EQ(accepted["menu"]["play"]["interactable"], true);
    EXPECT_EQ(accepted["menu"]["hero"]["interactable"], false);
    EXPECT_EQ(step(11), 11);

    // The route ended at the camp: the rabbit's cell keeps no bubble into the night or the days after.
    for (std::size_t i : {12, 13}) EXPECT_EQ(run.states[i]["pointPanel"]["shown"], false) << i;

    const auto& morning = run.states[12];
    EXPECT_EQ(morning["isFirstRun"], false);
    EXPECT_EQ(morning["tutorial"]["shown"], false);
    EXPECT_EQ(morning["day"], 1);
    EXPECT_EQ(morning["messages"]["open"], true);
    EXPECT_EQ(morning["messages"]["buttons"], nlohmann::json::array({"close"}));
    EXPECT_EQ(morning["menu"]["camp"]["interactable"], true);
    EXPECT_EQ(morning["menu"]["hero"]["interactable"], true);
    EXPECT_EQ(morning["menu"]["play"]["interactable"], true);
    EXPECT_EQ(run.states[13]["menu"]["strip"]["shown"], true);  // first shown on the new day
    // The game goes on on the tutorial's map, now open to its edges: the woods beyond the rings
    // the tutorial used hold wood for the nights left at the fire's first level (24 a day).
    const auto& map = run.states[13]["map"];
    EXPECT_LT(map["cells"].size(), 120u);
    EXPECT_TRUE(map["cover"].empty());
    int wood = 0;
    for (const auto& cell : map["cells"])
        if (cell["kind"] == "Tree" || cell["kind"] == "Oak") wood += cell["wood"].get<int>();
    EXPECT_GE(wood, 27 * 24);

    // Each step reported as it is reached: the start, the steps, the end; the night's step again.
    std::ifstream economy(data.path() + "/analytics-economy.jsonl");
    std::vector<std::string> reported;
    for (std::string line; std::getline(economy, line);) {
        auto record = nlohmann::json::parse(line);
        if (record["call"] == "tutorial") reported.push_back(record["parameters"]["step"]);
    }
    EXPECT_EQ(reported,
              std::vector<std::string>({"-1", "2", "3", "5", "6", "7", "8", "9", "10", "11", "-2", "11", "-2"}));

    auto again = RunScriptText("wait 3\nstate\n", {}, options);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const auto& board = again.states.at(0);
    EXPECT_EQ(board["isFirstRun"], false);
    EXPECT_EQ(board["tutorial"]["shown"], false);
    EXPECT_EQ(board["day"], 1);
    EXPECT_EQ(board["messages"]["open"], false);
    EXPECT_EQ(board["menu"]["play"]["interactable"], true);
    EXPECT_EQ(board["menu"]["camp"]["interactable"], true);
}

// A player who leaves during the tutorial gets the main board on a shipped level next time.
TEST(TutorialE2e, LeavingDuringTheTutorialStartsANormalGameNextTime) {
    TempDir data;
    RunOptions options;
    options.dataDir = data.path();
    auto first = RunScriptText("wait 3\npress Game/Canvas/TutorialLayer/Tutorial/Next\nwait 3\nstate\n", {}, options);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // One press of Next leads from step 1 to 2, and the script ends there with the tutorial
    // unfinished.
    EXPECT_EQ(first.states.at(0)["tutorial"]["step"], 2);
    auto again = RunScriptText("wait 3\nstate\n", {}, options);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const auto& normal = again.states.at(0);
    EXPECT_EQ(normal["isFirstRun"], false);
    EXPECT_EQ(normal["tutorial"]["shown"], false);
    EXPECT_EQ(normal["day"], 0);
    EXPECT_EQ(normal["menu"]["play"]["interactable"], true);
    // The limit lies between the two kinds of map: a shipped level has 13 * 19 = 247 cells, the
    // tutorial's fewer than 120.
    EXPECT_GT(normal["map"]["cells"].size(), 120u);  // a shipped level, not the tutorial's map
}

}  // namespace
