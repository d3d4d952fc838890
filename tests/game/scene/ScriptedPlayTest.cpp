// Plays met by players and by random play, each as a driver script at a fixed seed: taps that
// re-plan the route while a step or a work is under way, a fire level bought over the tree in
// work, and animals by swamp and water. The game's invariants hold after every frame of each
// (support/game/GameInvariants.h), and each play ends as a player would expect.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/HeadlessGameTest.h"
#include "support/TempDataFolder.h"
#include "support/game/GameInvariants.h"

namespace {

using nlohmann::ordered_json;

const ordered_json* Cell(const ordered_json& state, int x, int y) {
    for (const auto& c : state["map"]["cells"])
        if (c["x"] == x && c["y"] == y) return &c;
    return nullptr;
}

struct Play {
    const char* name;
    std::uint64_t seed;
    std::vector<std::string> prefs;
    std::vector<std::string> lines;
    // What the play must show at its end (the invariants aside).
    std::function<void(const ordered_json& end)> expect;
};

class ScriptedPlayTest : public HeadlessGameTest {};

}  // namespace

TEST_F(ScriptedPlayTest, TapsPurchasesAndAnimalsDuringStepsAndWorksKeepTheGameSound) {
    const Play plays[] = {
        {"a stump tapped as he walks home from it is worked there, and the camp keeps its cells",
         1,
         {"isFirstRun=int:0"},
         {"wait 3", "load-level 1", "wait 2", "tap-cell -2 -1", "frames 3", "tap-cell -2 0", "frames 3", "menu play",
          "frames 1360", "tap-cell -2 0", "wait 6", "wait 23"},
         [](const ordered_json& end) {
             EXPECT_EQ(end["messages"]["buttons"], ordered_json::array({"close"})) << end["messages"]["text"];
             EXPECT_EQ((*Cell(end, -1, 0))["kind"], "Camp");
             // His backpack was full: the stump keeps its wood and is free to tap again.
             EXPECT_EQ((*Cell(end, -2, 0))["kind"], "Stump");
             EXPECT_EQ((*Cell(end, -2, 0))["state"], "Unselected");
         }},
        {"a tap while paused in mid-step: the walk goes on from where the new route starts",
         1,
         {"isFirstRun=int:0"},
         {"wait 3", "load-level 1", "wait 2", "tap-cell -2 -2", "menu play", "frames 150", "menu play", "tap-cell 1 -1",
          "frames 300", "menu play", "frames 1800"},
         [](const ordered_json& end) {
             // Both trees worked, each taken whole into the empty backpack.
             EXPECT_EQ((*Cell(end, -2, -2))["tile"], "Cleared");
             EXPECT_EQ((*Cell(end, 1, -1))["tile"], "Cleared");
         }},
        {"a tree tapped off and on again while worked is worked its whole time anew",
         1,
         {"isFirstRun=int:0"},
         {"wait 3", "load-level 1", "wait 2", "tap-cell -1 -2", "menu play", "frames 500", "tap-cell -1 -2", "frames 1",
          "tap-cell -1 -2", "frames 380"},
         [](const ordered_json& end) {
             EXPECT_EQ(end["hero"]["working"], true);
             EXPECT_EQ((*Cell(end, -1, -2))["kind"], "Tree");
         }},
        {"the first day loaded again while he works at nightfall: the tree is no longer in work",
         1,
         {"isFirstRun=int:0"},
         {"wait 3", "load-level 1", "wait 2", "menu play", "frames 1800", "tap-cell -2 -2", "frames 700",
          "message load", "frames 10"},
         [](const ordered_json& end) {
             EXPECT_EQ(end["hero"]["working"], false);
             EXPECT_EQ((*Cell(end, -2, -2))["state"], "Unselected");
         }},
        {"a fire level bought over the tree in work: the work ends and the tree is camp",
         4203,
         // No animals: a wolf that comes to his tree would start a battle before the purchase.
         {"isFirstRun=int:0", "_startWood=int:200", "_startMeal=int:200", "_animalsSpawnCount=int:0"},
         {"wait 3", "load-level 4", "wait 2", "tap-cell -2 0", "menu play", "frames 473", "menu camp", "frames 30",
          "press Game/Canvas/Dialogs/CampInfo/FireBuy", "press Game/Canvas/Dialogs/CampInfo/Close", "frames 30"},
         [](const ordered_json& end) {
             EXPECT_EQ(end["camp"]["level"], 2);
             EXPECT_EQ((*Cell(end, -2, 0))["kind"], "Camp");
             EXPECT_EQ(end["hero"]["working"], false);
             EXPECT_EQ(end["route"]["markers"], ordered_json::array());
         }},
        {"the hourly moves keep the animals off swamp, water and rock",
         8358,
         {"isFirstRun=int:0"},
         {"wait 3", "load-level 3", "wait 2", "tap-cell -4 -1", "tap-cell -5 2", "menu play", "frames 1758",
          "tap-cell 3 4", "frames 519"},
         [](const ordered_json& end) { EXPECT_FALSE(end["animals"].empty()); }},
    };
    for (const auto& play : plays) {
        SCOPED_TRACE(play.name);
        TempDataFolder data;
        engine::PlayerPrefs::Open(":memory:");
        HeadlessOptions options;
        options.seed = play.seed;
        options.prefs = play.prefs;
        auto& d = Build(options);
        std::ostringstream out;
        auto watch = GameInvariants::WatchEveryFrame(d);
        std::string refused;
        for (const auto& line : play.lines)
            if (refused = d.Execute(line, out); !refused.empty() || !watch->FirstFault().empty()) break;
        EXPECT_EQ(refused, "");
        EXPECT_EQ(watch->FirstFault(), "");
        play.expect(d.State());
    }
}
