#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "E2e.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kShortDays = {"isFirstRun=int:0", "_dayLenght=float:6", "_startWood=int:500",
                                             "_startMeal=int:500"};

bool ErrorOpen(const nlohmann::json& s) { return s["errors"]["open"] == true; }
bool MorningOpen(const nlohmann::json& s) {
    return s["messages"]["open"] == true && s["messages"]["buttons"] == nlohmann::json::array({"close"});
}

}  // namespace

// The real executable with a folder where the second morning's map file goes: the error panel
// comes over the morning's message at once, its OK leaves the message to confirm, play goes on,
// and the next process resumes the first day rather than the one without its map.
TEST(DayFilesE2e, AFolderInPlaceOfTheMapFileIsReportedAndTheNextStartResumesTheSavedDay) {
    TempDir dir;
    RunOptions options;
    options.dataDir = dir.path();
    auto first = RunScriptText("menu play\nwait 12\nmessage close\nframes 5\nstate\n", kShortDays, options);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.states.at(0)["day"], 1);
    const auto day1 = first.states.at(0)["prefs"];
    fs::create_directories(fs::path(dir.path()) / "save_2.txt" / "inside");

    std::optional<AllowLoggedErrors> refused(std::vector<std::string>{"Day 2 could not be saved"});
    auto second = RunScriptText(
        "menu play\nwait 12\nstate\npress Game/Canvas/Dialogs/Error/Ok\nwait 1\nstate\nmessage close\nwait 0.5\n"
        "menu play\nwait 2\nstate\n",
        {}, options);
    refused.reset();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_EQ(second.states.size(), 3u);
    const auto& morning = second.states[0];
    EXPECT_EQ(morning["day"], 2);
    EXPECT_TRUE(ErrorOpen(morning)) << "reported at once";
    EXPECT_TRUE(MorningOpen(morning));
    EXPECT_FALSE(ErrorOpen(second.states[1]));
    EXPECT_TRUE(MorningOpen(second.states[1])) << "the message waits for its own answer";
    EXPECT_EQ(second.states[2]["clock"]["running"], true) << "play goes on";
    EXPECT_EQ(second.states[2]["day"], 2);
    EXPECT_NE(second.err.find("Day 2 could not be saved"), std::string::npos) << second.err;

    auto third = RunScriptText("state\n", {}, options);
    ASSERT_EQ(third.exitCode, 0) << third.err;
    const auto& resumed = third.states.at(0);
    EXPECT_EQ(resumed["day"], 1);
    EXPECT_EQ(resumed["wood"]["count"], day1["Resource_WOOD_1"]);
    EXPECT_FALSE(ErrorOpen(resumed)) << "no error and no new game: " << third.err;
    EXPECT_EQ(third.err.find("a new game starts"), std::string::npos) << third.err;
}
