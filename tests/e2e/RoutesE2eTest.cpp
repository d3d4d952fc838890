#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "E2e.h"

namespace {

using Json = nlohmann::json;
using CellXY = std::pair<int, int>;

// Every run plays the first shipped level with the same random draws.
const std::vector<std::string> kArgs = {"--seed", "1"};
const char* kStart = "wait 3\nload-level 1\nframes 2\n";

float CellDistance(CellXY c) {
    const float x = c.first * 0.8660254f + ((c.second & 1) ? 0.4330127f : 0);
    return std::hypot(x, c.second * 0.75f);
}

CellXY Xy(const Json& cellArray) { return {cellArray[0].get<int>(), cellArray[1].get<int>()}; }

const Json* MapCell(const Json& state, CellXY c) {
    for (auto& cell : state["map"]["cells"])
        if (cell["x"] == c.first && cell["y"] == c.second) return &cell;
    return nullptr;
}

// The trees of the shipped level, nearest to the camp first.
std::vector<CellXY> TreesByDistance(const std::vector<std::string>& prefs) {
    RunOptions options;
    options.args = kArgs;
    auto run = RunScriptText(std::string(kStart) + "state\n", prefs, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<CellXY> trees;
    if (run.states.empty()) return trees;
    for (auto& cell : run.states[0]["map"]["cells"])
        if (cell["kind"] == "Tree" || cell["kind"] == "Oak") trees.push_back({cell["x"], cell["y"]});
    std::stable_sort(trees.begin(), trees.end(), [](CellXY a, CellXY b) { return CellDistance(a) < CellDistance(b); });
    return trees;
}

// Taps the cells, reports, presses Play and reports every 20 frames for `seconds`.
std::string DayScript(const std::vector<CellXY>& taps, int seconds) {
    std::ostringstream s;
    s << kStart << "state\n";
    for (auto [x, y] : taps) s << "tap-cell " << x << " " << y << "\n";
    s << "frames 2\nstate\nmenu play\n";
    for (int i = 0; i < seconds * 3; ++i) s << "frames 20\nstate\n";
    return s.str();
}

// The first state from `from` on for which the condition holds, or -1.
template <class F>
int FirstState(const RunResult& run, std::size_t from, F condition) {
    for (std::size_t i = from; i < run.states.size(); ++i)
        if (condition(run.states[i])) return static_cast<int>(i);
    return -1;
}

TEST(RoutesE2e, AFirstDayOfThreeTreesCarriedHomeAndTheNightSurvived) {
    // A quick hero (half an hour a cell), an hour of work a tree, and no burning by day, so every
    // change of the wood stock is an unloaded backpack.
    const std::vector<std::string> prefs = {"isFirstRun=int:0", "SpeedTobrin0=int:20", "_timeOnTree=int:1",
                                            "_timeOnOak=int:1", "_woodPerHour=float:0"};
    auto trees = TreesByDistance(prefs);
    ASSERT_GE(trees.size(), 3u);
    trees.resize(3);

    RunOptions options;
    options.args = kArgs;
    std::string script = DayScript(trees, 48);
    script += "message close\nframes 2\nstate\n";
    auto run = RunScriptText(script, prefs, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GT(run.states.size(), 10u);

    const Json& before = run.states[0];
    const int startWood = before["wood"]["count"];
    const Json& planned = run.states[1];
    std::vector<CellXY> markers;
    for (auto& m : planned["route"]["markers"]) markers.push_back(Xy(m["cell"]));
    EXPECT_EQ(markers, trees) << "the markers follow the taps";
    EXPECT_EQ(planned["route"]["legs"], 4);
    ASSERT_EQ(planned["lines"].size(), 4u);
    int cells = 0;
    for (auto& line : planned["lines"]) {
        cells += line["points"].get<int>() - 1;
        ASSERT_TRUE(line["marker"].is_string());
        EXPECT_EQ(std::stof(line["marker"].get<std::string>()), (line["points"].get<int>() - 1) * 0.5f);
    }
    EXPECT_EQ(planned["tripPanel"]["shown"], true);
    std::ostringstream hours;
    hours << cells * 0.5f;
    EXPECT_EQ(planned["tripPanel"]["text"], "The trip will take about " + hours.str() + " hours");

    // Each tree is worked with the hero on its cell, in route order.
    std::size_t at = 2;
    for (CellXY tree : trees) {
        int i = FirstState(run, at, [&](const Json& s) {
            return s["hero"]["working"] == true && Xy(s["route"]["hero"]["cell"]) == tree;
        });
        ASSERT_GE(i, 0) << "tree " << tree.first << "," << tree.second << " was not worked";
        at = static_cast<std::size_t>(i);
    }

    // What the backpack held each time it was emptied (the stock counts it in over a few frames).
    int carried = 0, unloads = 0;
    for (std::size_t i = 3; i < run.states.size(); ++i) {
        const int held = run.states[i - 1]["hero"]["backpack"], now = run.states[i]["hero"]["backpack"];
        if (now < held) {
            carried += held - now;
            ++unloads;
        }
    }
    EXPECT_GE(unloads, 1);
    EXPECT_GT(carried, 0);

    // Home before the night: the route is cleared and the hero is on the base with an empty pack.
    int home = FirstState(run, 2, [](const Json& s) { return s["route"]["reachedEnd"] == true; });
    ASSERT_GE(home, 0);
    const Json& back = run.states[static_cast<std::size_t>(home)];
    EXPECT_TRUE(back["route"]["markers"].empty());
    EXPECT_TRUE(back["lines"].empty());
    EXPECT_EQ(back["hero"]["onBase"], true);
    EXPECT_EQ(back["hero"]["backpack"], 0);
    const Json* homeCell = MapCell(back, Xy(back["route"]["hero"]["cell"]));
    ASSERT_NE(homeCell, nullptr);
    EXPECT_TRUE((*homeCell)["kind"] == "Camp" || (*homeCell)["kind"] == "Bonfire") << *homeCell;
    // What the trees lost is what came home.
    int taken = 0;
    for (CellXY tree : trees) {
        const Json* cell = MapCell(back, tree);
        ASSERT_NE(cell, nullptr);
        EXPECT_NE((*cell)["kind"], "Tree");
        taken += 15 - (*cell)["wood"].get<int>();
    }
    EXPECT_EQ(taken, carried);

    // The night is survived and the new day begins.
    int message = FirstState(run, 2, [](const Json& s) { return s["messages"]["open"] == true; });
    ASSERT_GE(message, 0);
    const Json& night = run.states[static_cast<std::size_t>(message)];
    // Nothing burns by day here, so the stock at nightfall is the start plus every backpack.
    EXPECT_EQ(run.states[static_cast<std::size_t>(message) - 1]["wood"]["count"], startWood + carried);
    EXPECT_NE(night["messages"]["text"].get<std::string>().find("nights"), std::string::npos) << night["messages"];
    EXPECT_EQ(night["day"], 1);
    const Json& morning = run.states.back();
    EXPECT_EQ(morning["messages"]["open"], false);
    EXPECT_EQ(morning["day"], 1);
    EXPECT_EQ(morning["clock"]["hours"], "8:00");
}

TEST(RoutesE2e, ATreeBeyondTheDaysReachLosesTheNightOffTheCamp) {
    // No animals: a battle on the long way out would stop the walk before the night.
    const std::vector<std::string> prefs = {"isFirstRun=int:0", "_startWood=int:60", "_animalsSpawnCount=int:0"};
    auto trees = TreesByDistance(prefs);
    ASSERT_FALSE(trees.empty());
    const CellXY far = trees.back();

    RunOptions options;
    options.args = kArgs;
    auto run = RunScriptText(DayScript({far}, 50), prefs, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GT(run.states.size(), 10u);
    const Json& planned = run.states[1];
    ASSERT_EQ(planned["route"]["markers"].size(), 1u);
    const std::string trip = planned["tripPanel"]["text"];
    EXPECT_GT(std::stof(trip.substr(std::string("The trip will take about ").size())), 12.0f) << trip;

    int message = FirstState(run, 2, [](const Json& s) { return s["messages"]["open"] == true; });
    ASSERT_GE(message, 0);
    const Json& end = run.states[static_cast<std::size_t>(message)];
    EXPECT_EQ(end["messages"]["text"], "Defeat!\n Tobrin did not survive the night! \n Try the new map.");
    EXPECT_EQ(end["day"], 0);
    const Json* cell = MapCell(end, Xy(end["route"]["hero"]["cell"]));
    ASSERT_NE(cell, nullptr);
    EXPECT_NE((*cell)["kind"], "Camp");
    EXPECT_NE((*cell)["kind"], "Bonfire");
    EXPECT_TRUE(end["lines"].empty()) << "the night clears the lines";
    EXPECT_EQ(end["tripPanel"]["shown"], false);
}

}  // namespace
