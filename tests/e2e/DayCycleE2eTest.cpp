#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "E2e.h"

namespace {

// The tutorial is skipped by the first-run key; everything else is the built-in tuning.
const std::string kSkipTutorial = "isFirstRun=int:0";

// The tile on the fire cell at the map's origin.
std::string FireTile(const nlohmann::json& state) {
    for (auto& c : state["map"]["cells"])
        if (c["x"] == 0 && c["y"] == 0) return c["tile"];
    return "";
}

// With the default stock (15 wood, a burn of 1 an hour) 3 wood is left at nightfall, and the
// 23:00 burn takes the last of it: the check of 23:00 loses the night. The hero stays at the camp.
TEST(DayCycleE2e, DefaultStockLosesTheNightWhenTheWoodRunsOut) {
    auto run = RunScript("day_at_camp.txt", {kSkipTutorial});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.err;
    auto& start = run.states[0];
    EXPECT_EQ(start["clock"]["hours"], "8:00");
    EXPECT_EQ(start["clock"]["days"], "0");
    EXPECT_EQ(start["wood"]["count"], 15);
    EXPECT_EQ(start["wood"]["caption"], "15");
    EXPECT_EQ(start["menu"]["play"]["icon"], "icon_play");
    EXPECT_EQ(start["menu"]["play"]["interactable"], true);
    EXPECT_EQ(start["menu"]["strip"]["shown"], true);
    EXPECT_EQ(FireTile(start), "Fire");
    EXPECT_EQ(start["hero"]["cell"], nlohmann::json::array({0, 1}));

    auto& evening = run.states[1];  // 40 s of play: 20:00 is 40.32 s away
    EXPECT_EQ(evening["clock"]["hours"], "19:30");
    EXPECT_EQ(evening["wood"]["count"], 4);
    EXPECT_EQ(evening["menu"]["play"]["icon"], "icon_pause");

    auto& end = run.states[2];
    EXPECT_EQ(end["messages"]["open"], true);
    EXPECT_EQ(end["messages"]["text"], "Defeat!\n Tobrin did not survive the night! \n Try the new map.");
    EXPECT_EQ(end["messages"]["buttons"], nlohmann::json::array({"newgame", "load"}));
    EXPECT_EQ(end["clock"]["hours"], "23:00");
    EXPECT_EQ(end["wood"]["count"], 0);
    EXPECT_EQ(end["day"], 0);
    EXPECT_EQ(end["gameState"], "TimeIsOff");
    EXPECT_EQ(end["camp"]["fireLit"], false);
    EXPECT_EQ(FireTile(end), "FireOut");
    EXPECT_EQ(end["menu"]["strip"]["shown"], false);
}

// With more wood the night is survived; confirming writes the day-1 snapshot and a new process
// on the same data folder resumes that day.
TEST(DayCycleE2e, SurvivedNightSnapshotsTheDayAndANewProcessResumesIt) {
    TempDir data;
    RunOptions options;
    options.dataDir = data.path();
    auto night = RunScript("day_at_camp.txt", {kSkipTutorial, "_startWood=int:40"}, options);
    ASSERT_EQ(night.exitCode, 0) << night.err;
    ASSERT_EQ(night.states.size(), 3u) << night.err;
    auto& morning = night.states[2];
    EXPECT_EQ(morning["messages"]["open"], true);
    EXPECT_EQ(morning["messages"]["text"], "27 nights \n left.\n[Tobrin's been starving for 24 hours]");
    EXPECT_EQ(morning["messages"]["buttons"], nlohmann::json::array({"close"}));
    EXPECT_EQ(morning["day"], 1);
    EXPECT_EQ(morning["clock"]["hours"], "8:00");
    EXPECT_EQ(morning["clock"]["days"], "1");
    EXPECT_EQ(morning["wood"]["count"], 16);  // 40 less 12 hours of day and 12 of night
    EXPECT_EQ(morning["starveHours"], 24);

    auto confirm = RunScript("new_day_confirm.txt", {}, options);
    // A restart with the message open shows it again on the resumed morning.
    ASSERT_EQ(confirm.exitCode, 0) << confirm.err;
    ASSERT_EQ(confirm.states.size(), 1u) << confirm.err;
    auto& day1 = confirm.states[0];
    EXPECT_EQ(day1["messages"]["open"], false);
    EXPECT_EQ(day1["day"], 1);
    EXPECT_EQ(day1["wood"]["count"], 16);
    EXPECT_EQ(day1["prefs"]["Resource_WOOD_1"], 16);
    EXPECT_EQ(day1["prefs"]["Resource_FOOD_1"], 0);
    EXPECT_EQ(day1["prefs"]["Camp_1"], 1);
    EXPECT_EQ(day1["menu"]["strip"]["shown"], true);
    EXPECT_EQ(day1["hero"]["freeSkillPoints"], 1);

    auto resumed = RunScript("resume.txt", {}, options);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
    auto& again = resumed.states.at(0);
    EXPECT_EQ(again["day"], 1);
    EXPECT_EQ(again["clock"]["hours"], "8:00");
    EXPECT_EQ(again["clock"]["days"], "1");
    EXPECT_EQ(again["wood"]["count"], 16);
    EXPECT_EQ(again["food"]["count"], 0);
    EXPECT_EQ(again["starveHours"], 24);
    EXPECT_EQ(again["camp"]["level"], 1);
    EXPECT_EQ(again["messages"]["open"], false);
    EXPECT_EQ(again["gameState"], "TimeIsOff");
    EXPECT_EQ(again["map"]["level"], day1["map"]["level"]);
    EXPECT_EQ(again["map"]["cells"], day1["map"]["cells"]);
    for (const char* stat : {"power", "speed", "freeSkillPoints", "axe", "cell"})
        EXPECT_EQ(again["hero"][stat], day1["hero"][stat]) << stat;
}

// A window open at nightfall never takes the night's message away: only the message's button
// starts the day (its animals, its skill point, its save), and the window under it stays open
// until its own Close. (That nothing under the message can be pressed meanwhile is the driver
// test's to show.)
TEST(DayCycleE2e, HelpOpenAtNightfallKeepsTheNewDayMessage) {
    auto run = RunScript("help_open_at_nightfall.txt", {kSkipTutorial, "_startWood=int:40"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.err;
    auto& morning = run.states[0];
    EXPECT_EQ(morning["dialog"]["panel"], "Messages");
    EXPECT_EQ(morning["messages"]["open"], true);
    EXPECT_EQ(morning["messages"]["buttons"], nlohmann::json::array({"close"}));
    EXPECT_EQ(morning["gameState"], "TimeIsOff");
    EXPECT_EQ(morning["prefs"]["PendingNewDay"], 1);
    EXPECT_EQ(morning["hero"]["freeSkillPoints"], 0);
    EXPECT_EQ(morning["menu"]["strip"]["shown"], false);

    auto& day = run.states[1];
    EXPECT_EQ(day["messages"]["open"], false);
    EXPECT_EQ(day["dialog"]["open"], true);
    EXPECT_EQ(day["dialog"]["panel"], "Help") << "the help stays open";
    EXPECT_EQ(day["day"], 1);
    EXPECT_EQ(day["prefs"]["PendingNewDay"], 0);
    EXPECT_EQ(day["hero"]["freeSkillPoints"], 1);
    EXPECT_EQ(day["prefs"]["Resource_WOOD_1"], day["wood"]["count"]);
    EXPECT_EQ(day["menu"]["strip"]["shown"], true);
    EXPECT_EQ(day["gameState"], "TimeIsOff");

    auto& helpClosed = run.states[2];
    EXPECT_EQ(helpClosed["dialog"]["open"], false);
    EXPECT_EQ(helpClosed["day"], 1);
}

// A day lost with the hero away, then Load day: the reloaded morning has none of the lost day's
// route (marker, point panel, lines, trip panel, legs), and a trip planned then is walked.
TEST(DayCycleE2e, ALostDayReloadedKeepsNoneOfItsRouteAndATripPlannedAfterItWalks) {
    TempDir data;
    RunOptions options;
    options.dataDir = data.path();
    options.args = {"--seed", "1"};
    // No animals: none may meet the hero on his way and stop the walk for a battle.
    auto first = RunScriptText("menu play\nwait 46\nmessage close\nstate\n",
                               {kSkipTutorial, "_startWood=int:40", "_animalsSpawnCount=int:0"}, options);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.states.size(), 1u) << first.err;
    ASSERT_EQ(first.states[0]["day"], 1);
    // The tree farthest from the camp: set off for it at 17:30 and the night falls on the way.
    const nlohmann::json* far = nullptr;
    int farthest = 0;
    for (const auto& c : first.states[0]["map"]["cells"]) {
        int d = c["x"].get<int>() * c["x"].get<int>() + c["y"].get<int>() * c["y"].get<int>();
        if (c.value("kind", "") == "Tree" && d > farthest) farthest = d, far = &c;
    }
    ASSERT_NE(far, nullptr);
    const std::string tap =
        "tap-cell " + std::to_string((*far)["x"].get<int>()) + " " + std::to_string((*far)["y"].get<int>()) + "\n";
    auto day = RunScriptText("wait 3\nmenu play\nwait 28\n" + tap + "wait 14\nstate\nmessage load\nframes 60\nstate\n" +
                                 tap + "frames 30\nstate\nmenu play\nwait 6\nstate\n",
                             {}, options);
    ASSERT_EQ(day.exitCode, 0) << day.err;
    ASSERT_EQ(day.states.size(), 4u) << day.err;
    const auto& lost = day.states[0];
    ASSERT_EQ(lost["messages"]["buttons"], nlohmann::json::array({"newgame", "load"}));
    ASSERT_EQ(lost["route"]["markers"].size(), 1u);

    const auto& reloaded = day.states[1];
    EXPECT_EQ(reloaded["day"], 1);
    EXPECT_EQ(reloaded["clock"]["hours"], "8:00");
    EXPECT_TRUE(reloaded["route"]["markers"].empty());
    EXPECT_EQ(reloaded["route"]["legs"], 0);
    EXPECT_TRUE(reloaded["lines"].empty());
    EXPECT_EQ(reloaded["pointPanel"]["shown"], false);
    EXPECT_EQ(reloaded["tripPanel"]["shown"], false);
    EXPECT_EQ(reloaded["menu"]["strip"]["shown"], true);

    const auto& planned = day.states[2];
    EXPECT_EQ(planned["route"]["markers"].size(), 1u) << "one marker for one tap";
    EXPECT_EQ(planned["route"]["legs"], 2);
    const auto& walking = day.states[3];
    EXPECT_EQ(walking["route"]["walking"], true);
    EXPECT_NE(walking["hero"]["cell"], planned["hero"]["cell"]) << walking["route"];
    EXPECT_LT(walking["tripPanel"]["hours"].get<double>(), planned["tripPanel"]["hours"].get<double>());
}

// Width and height from a PNG file's header; {0, 0} when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto be = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be(16), be(20)};
}

// The board as a player sees it by day, under the evening cover and at night; the pictures stay
// in the build tree ("screens/") for a look.
TEST(DayCycleE2e, ScreenshotsOfTheDayTheEveningAndTheNight) {
    std::filesystem::path dir = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(dir);
    const std::vector<std::string> names = {"day_cycle_day.png", "day_cycle_evening.png", "day_cycle_night.png"};
    for (auto& n : names) std::filesystem::remove(dir / n);
    std::string script = "wait 3\nscreenshot " + (dir / names[0]).string() + "\nmenu play\nwait 36.5\nscreenshot " +
                         (dir / names[1]).string() + "\nwait 6.1\nscreenshot " + (dir / names[2]).string() +
                         "\nstate\n";
    auto run = RunScriptText(script, {kSkipTutorial, "_startWood=int:40"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    double hour = run.states[0]["clock"]["hour"];
    EXPECT_TRUE(hour >= 20 || hour < 8) << run.states[0]["clock"];  // inside the night
    std::vector<std::string> contents;
    for (auto& n : names) {
        std::string bytes;
        auto [w, h] = PngSize(dir / n, bytes);
        EXPECT_GT(w, 0u) << n;
        EXPECT_GT(h, w) << n << " is portrait";
        contents.push_back(bytes);
    }
    EXPECT_NE(contents[0], contents[1]);
    EXPECT_NE(contents[1], contents[2]);
}

}  // namespace
