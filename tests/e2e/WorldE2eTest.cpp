#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "E2e.h"

namespace {

const std::string kSkipTutorial = "isFirstRun=int:0";

const nlohmann::json* CellOf(const nlohmann::json& state, int x, int y) {
    for (auto& c : state["map"]["cells"])
        if (c["x"] == x && c["y"] == y) return &c;
    return nullptr;
}

// Each shipped level is drawn lit: no cover once the map has been announced, the fire burning
// at the origin inside its ring of camp cells; the screenshot of each is written.
TEST(WorldE2e, EveryShippedLevelStartsLitWithTheCampAroundTheFire) {
    TempDir shots;
    std::string script = "wait 3\n";
    for (int level = 1; level <= 4; ++level)
        script += "load-level " + std::to_string(level) + "\nwait 1\nstate\nscreenshot " + shots.path() + "/level" +
                  std::to_string(level) + ".png\n";
    auto run = RunScriptText(script, {kSkipTutorial});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u);
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        const auto& s = run.states[level - 1];
        EXPECT_EQ(s["map"]["level"], level);
        EXPECT_TRUE(s["map"]["cover"].empty());
        EXPECT_EQ(s["map"]["cells"].size(), 13u * 19u);
        ASSERT_NE(CellOf(s, 0, 0), nullptr);
        EXPECT_EQ((*CellOf(s, 0, 0))["tile"], "Fire");
        for (auto [x, y] : {std::pair{-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {-1, -1}, {0, -1}})
            EXPECT_EQ((*CellOf(s, x, y))["kind"], "Camp");
        EXPECT_GT(std::filesystem::file_size(shots.path() + "/level" + std::to_string(level) + ".png"), 10000u);
    }
}

// A tap on a tree through the pointer selects it and shows its wood and hours above it; the
// second tap deselects it; a tap on water does nothing.
TEST(WorldE2e, TapsSelectAndDeselectATree) {
    auto run = RunScriptText(
        "wait 3\nload-level 1\nwait 1\n"
        "tap-cell 2 1\nframes 2\nstate\n"
        "tap-cell 2 1\nframes 2\nstate\n"
        "tap-cell -6 0\nframes 2\nstate\n",
        {kSkipTutorial});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u);
    const auto& selected = run.states[0];
    EXPECT_EQ((*CellOf(selected, 2, 1))["kind"], "Tree");
    EXPECT_EQ((*CellOf(selected, 2, 1))["state"], "Selected");
    EXPECT_EQ(selected["pointPanel"]["shown"], true);
    EXPECT_EQ(selected["pointPanel"]["texts"]["wood"], "15");
    EXPECT_EQ(selected["pointPanel"]["texts"]["time"], "2");
    EXPECT_NEAR(selected["pointPanel"]["position"]["y"].get<double>(), 0.75 + 1.5, 1e-4);
    const auto& deselected = run.states[1];
    EXPECT_EQ((*CellOf(deselected, 2, 1))["state"], "Unselected");
    EXPECT_EQ(deselected["pointPanel"]["shown"], false);
    const auto& water = run.states[2];
    EXPECT_EQ((*CellOf(water, -6, 0))["kind"], "Water");
    EXPECT_EQ((*CellOf(water, -6, 0))["state"], "Unselected");
    EXPECT_EQ(water["pointPanel"]["shown"], false);
}

// Rings between a cell and the origin (odd rows shifted towards +x).
int RingsFromOrigin(int x, int y) {
    const int q = x - (y - (y & 1)) / 2;
    return (std::abs(q) + std::abs(y) + std::abs(q + y)) / 2;
}

// The first run plays the tutorial map under fog, the camp kept clear; a covered tree does not
// answer. The opening message's button lifts the fog three rings around the camp, no further.
TEST(WorldE2e, TheTutorialStartsUnderFogAndOpensItsMapAroundTheCamp) {
    auto run = RunScriptText(
        "wait 3\nstate\ntap-cell -2 -1\nframes 2\nstate\n"
        "press Game/Canvas/TutorialLayer/Tutorial/Next\nwait 4\nstate\ntap-cell -2 -1\nframes 2\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u);
    const auto& first = run.states[0];
    EXPECT_EQ(first["isFirstRun"], true);
    EXPECT_LT(first["map"]["cells"].size(), 120u);
    bool oakCovered = false;
    for (auto& c : first["map"]["cover"]) {
        EXPECT_EQ(c["tile"], "Fog");
        EXPECT_GT(RingsFromOrigin(c["x"], c["y"]), 1);
        if (c["x"] == -2 && c["y"] == -1) oakCovered = true;
    }
    EXPECT_TRUE(oakCovered);
    EXPECT_EQ((*CellOf(run.states[1], -2, -1))["state"], "Unselected");

    const auto& opened = run.states[2];
    bool fogBeyond = false;
    for (auto& c : opened["map"]["cover"]) {
        EXPECT_GT(RingsFromOrigin(c["x"], c["y"]), 3) << c.dump();
        fogBeyond = true;
    }
    EXPECT_TRUE(fogBeyond);
    EXPECT_EQ((*CellOf(run.states[3], -2, -1))["state"], "Selected");
}

}  // namespace
