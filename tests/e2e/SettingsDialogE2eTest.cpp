/*
 * Plays one headless session against the settings dialog from a single script, then checks the
 * results. The script's three "state" commands split the run into dialog open, music switched off
 * and dialog closed, and the checks read those snapshots by index, so adding or moving a "state"
 * shifts every later check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "E2e.h"

namespace {
// Ends with a slash because the script appends the rest of each object path directly.
const std::string kDialogs = "Game/Canvas/Dialogs/";
}

// Once the loading screen has gone, the player opens the settings from the strip, switches the
// music off, and closes the dialog; the picture taken meanwhile shows the dialog over the board.
TEST(SettingsDialogE2e, OpenToggleMusicScreenshotClose) {
    TempDir out;
    const std::string png = out.path() + "/settings.png";
    auto run = RunScriptText(
        "wait 3\n"
        "press Game/Canvas/Menu/SettingsStrip/Settings\n"
        "frames 20\n"
        "state\n"
        "toggle " +
            kDialogs +
            "Settings/Rows/MUSIC/Toggle\n"
            "frames 2\n"
            "state\n"
            "screenshot " +
            png +
            "\n"
            "press " +
            kDialogs +
            "Settings/Close\n"
            "frames 30\n"
            "state\n",
        {"isFirstRun=int:0"});  // a second start: the board and its music
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.err;

    const auto& opened = run.states[0]["dialog"];
    EXPECT_EQ(opened["open"], true);
    EXPECT_EQ(opened["panel"], "Settings");
    EXPECT_EQ(opened["alpha"], 1.0);
    const auto& texts = opened["texts"];
    // Each caption must equal a whole entry, so a longer text that merely contains "Music" does
    // not count.
    for (const char* caption :
         {"Settings", "Route lines", "Route times", "Trip panel", "Sound effects", "Music", "Evening alarm", "Close"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), caption), texts.end()) << caption << " in " << texts.dump();
    EXPECT_EQ(run.states[0]["sound"]["music"], true);
    bool themePlays = false;
    for (const auto& p : run.states[0]["sound"]["playing"]) themePlays = themePlays || p["name"] == "theme";
    EXPECT_TRUE(themePlays) << run.states[0]["sound"].dump();

    const auto& toggled = run.states[1];
    EXPECT_EQ(toggled["prefs"]["MUSIC"], 0);
    EXPECT_EQ(toggled["sound"]["music"], false);
    // Other sounds may still play; an empty list passes too.
    for (const auto& p : toggled["sound"]["playing"]) {
        EXPECT_NE(p["name"], "theme");
        EXPECT_NE(p["name"], "ambient");
    }

    std::ifstream file(png, std::ios::binary);
    ASSERT_TRUE(file.good()) << run.err;
    // A PNG begins with a non-text byte followed by the letters "PNG", hence the offset of 1.
    // Zero-filling makes a short read fail the comparison.
    char magic[8] = {};
    file.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(png), 10000u);

    const auto& closed = run.states[2];
    EXPECT_EQ(closed["dialog"]["open"], false);
    // Closing the dialog must not undo the toggle.
    EXPECT_EQ(closed["prefs"]["MUSIC"], 0);
}
