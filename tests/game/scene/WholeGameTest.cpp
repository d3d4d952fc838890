// Whole games played by the sensible player: the tutorial and then a game to victory with fewer
// days to win, and a game with the default tuning as far as it gets. Every confirmed day is kept
// as it was on disk and must resume, in a new process, with the values it was confirmed with.
// The game's invariants hold after every frame of every game (support/game/GameInvariants.h).
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SaveFolder.h"
#include "game/driver/HeadlessDriver.h"
#include "game/tuning/RemoteConfigManager.h"
#include "support/LoggedErrorLines.h"
#include "support/LoggedFaults.h"
#include "support/game/AppStart.h"
#include "support/game/GameInvariants.h"
#include "support/player/SensiblePlayer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-whole-XXXXXX").string();
        root = mkdtemp(tmpl.data());
        engine::Debug::SetConsole(false);
    }
    void TearDown() override {
        if (watch) {
            EXPECT_EQ(watch->FirstFault(), "");
        }
        driver.reset();
        engine::PlayerPrefs::Close();
        engine::AppPaths::Reset();
        engine::Debug::SetConsole(true);
        std::error_code ec;
        fs::remove_all(root, ec);
        faults.Check();
    }
    HeadlessDriver& Start(const std::string& data, std::vector<std::string> prefs, std::uint64_t seed) {
        driver.reset();
        driver = StartLikeTheApp(data, seed, std::move(prefs));
        if (watch) {
            EXPECT_EQ(watch->FirstFault(), "");
        }
        watch = GameInvariants::WatchEveryFrame(*driver);
        return *driver;
    }
    // The data folder as it stands, kept aside under the day's name.
    std::string Keep(const std::string& data, int day) {
        fs::path copy = root / ("day" + std::to_string(day));
        fs::remove_all(copy);
        fs::copy(data, copy, fs::copy_options::recursive);
        return copy.string();
    }
    // The game, started as a new process on a kept folder, reports the day it resumed (and
    // logs no error on the way).
    json ResumeInANewProcess(const std::string& folder) {
        const fs::path err = root / "resume.err";
        const std::string command = std::string(FENWATCH_EXECUTABLE) + " --headless --data-dir '" + folder +
                                    "' --script - 2>'" + err.string() + "' <<'EOF'\nframes 20\nstate\nEOF\n";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return nullptr;
        std::string text;
        char buf[65536];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
        EXPECT_EQ(pclose(pipe), 0);
        std::ifstream errFile(err);
        const std::string errText{std::istreambuf_iterator<char>(errFile), {}};
        EXPECT_EQ(LoggedErrorLines(errText), std::vector<std::string>{}) << "resumed from " << folder;
        auto state = nlohmann::ordered_json::parse(text, nullptr, false);
        return state.is_discarded() ? json(nullptr) : SensiblePlayer::DayValues(state);
    }
    fs::path root;
    LoggedFaults faults;
    std::unique_ptr<HeadlessDriver> driver;
    // The game's invariants after every frame of the game played.
    std::shared_ptr<GameInvariants> watch;
};

}  // namespace

// Three days to win, and stocks that carry the player's trips through them (with the default
// stocks his trips and battles fall short by the second night; the game below shows how far).
TEST_F(WholeGameTest, TheTutorialThenAGameToVictoryAndEveryDayResumes) {
    const std::string data = (root / "data").string();
    fs::create_directories(data);
    auto& d = Start(data, {"_winDaysCount=int:3", "_startWood=int:100", "_startMeal=int:100"}, 2026);
    SensiblePlayer player(d);
    std::vector<std::pair<std::string, json>> days;
    auto keep = [&](int day) {
        json values = SensiblePlayer::DayValues(d.State());
        engine::PlayerPrefs::Close();  // the copy is taken of what is on the disk
        days.emplace_back(Keep(data, day), values);
        engine::PlayerPrefs::Open(engine::AppPaths::PreferencesPath());
    };
    const long long limit = 60LL * 60 * 30;
    auto tutorial = player.Play(limit, keep);
    EXPECT_EQ(d.State()["isFirstRun"], false) << "the tutorial came to its end";
    if (tutorial.lost) {
        // A lost first night: the player starts a new game, as the message offers.
        std::ostringstream out;
        ASSERT_EQ(d.Execute("message newgame", out), "");
    }
    auto outcome = tutorial.victory ? tutorial : player.Play(limit, keep);
    EXPECT_TRUE(outcome.victory) << outcome.lastMessage << " on day " << outcome.day << " after " << outcome.battles
                                 << " battles";
    EXPECT_GE(days.size(), 2u);
    for (const auto& [folder, values] : days) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(ResumeInANewProcess(folder), values);
    }
}

// The default tuning, from a level: as far as the player gets. Every day he confirmed resumes.
TEST_F(WholeGameTest, TheDefaultGameAsFarAsItGoesAndEveryDayResumes) {
    const std::string data = (root / "data").string();
    fs::create_directories(data);
    auto& d = Start(data, {"isFirstRun=int:0"}, 7);
    SensiblePlayer player(d);
    std::vector<std::pair<std::string, json>> days;
    auto outcome = player.Play(60LL * 60 * 60, [&](int day) {
        json values = SensiblePlayer::DayValues(d.State());
        engine::PlayerPrefs::Close();
        days.emplace_back(Keep(data, day), values);
        engine::PlayerPrefs::Open(engine::AppPaths::PreferencesPath());
    });
    EXPECT_TRUE(outcome.lost || outcome.victory) << "the game came to an end within the hour of play";
    EXPECT_GE(outcome.day, 1) << "he survived at least the first night";
    EXPECT_EQ(d.State()["errors"]["open"], false);
    for (const auto& [folder, values] : days) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(ResumeInANewProcess(folder), values);
    }
}

// Every shipped level with the default tuning, played to victory at a fixed seed: the player
// hunts in the mornings, fights with Defence and Heal where they pay, and brings the wood for
// every night. Games differ from seed to seed; the benchmark reports how far others go. One case
// a level, so that a sanitized build plays each within the test time limit.
struct LevelGame {
    int level;
    std::uint64_t seed;
};

class ShippedLevelGame : public WholeGameTest, public ::testing::WithParamInterface<LevelGame> {};

TEST_P(ShippedLevelGame, IsWonWithTheDefaultTuning) {
    const LevelGame game = GetParam();
    const std::string data = (root / ("level" + std::to_string(game.level))).string();
    fs::create_directories(data);
    auto& d = Start(data, {"isFirstRun=int:0"}, game.seed);
    std::ostringstream out;
    ASSERT_EQ(d.Execute("load-level " + std::to_string(game.level), out), "");
    d.scene().StepFrames(10);
    SensiblePlayer player(d);
    auto outcome = player.Play(60LL * 60 * 60 * 2);
    EXPECT_TRUE(outcome.victory) << outcome.lastMessage << " on day " << outcome.day << " after " << outcome.battles
                                 << " battles, " << outcome.battlesWon << " won";
    EXPECT_EQ(d.State()["map"]["level"], game.level);
    EXPECT_GT(outcome.battlesWon, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevelGame,
                         ::testing::Values(LevelGame{1, 4}, LevelGame{2, 1}, LevelGame{3, 1}, LevelGame{4, 3}),
                         [](const ::testing::TestParamInfo<LevelGame>& param) {
                             return "Level_" + std::to_string(param.param.level);
                         });

// The tutorial with the default tuning, followed prompt by prompt: it leads the hero to a tree,
// back to the camp and to its rabbit, accepts his skill point and comes to its end with the fire
// kept through its night; the game then goes on on the tutorial's map.
TEST_F(WholeGameTest, TheTutorialComesToItsEndAndItsNightIsSurvived) {
    for (std::uint64_t seed : {1u, 27u, 2026u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string data = (root / ("tutorial" + std::to_string(seed))).string();
        fs::create_directories(data);
        auto& d = Start(data, {}, seed);
        SensiblePlayer player(d);
        int firstConfirmed = -1;
        auto outcome = player.Play(60LL * 60 * 60, [&](int day) {
            if (firstConfirmed < 0) firstConfirmed = day;
        });
        EXPECT_EQ(firstConfirmed, 1) << outcome.lastMessage << " on day " << outcome.day;
        EXPECT_EQ(d.State()["isFirstRun"], false) << "the tutorial came to its end";
        EXPECT_GE(outcome.battlesWon, 1) << "the tutorial's rabbit";
        EXPECT_GE(outcome.day, 1);
        driver.reset();
        engine::PlayerPrefs::Close();
        engine::AppPaths::Reset();
    }
}

// After the tutorial the game goes on on its map, with the default tuning, and is won at a
// fixed seed: the same play, without stopping, from the first prompt to the rescue.
TEST_F(WholeGameTest, TheTutorialThenTheGameOnItsMapIsWonWithTheDefaultTuning) {
    const std::string data = (root / "data").string();
    fs::create_directories(data);
    auto& d = Start(data, {}, 1);
    SensiblePlayer player(d);
    int firstConfirmed = -1;
    auto outcome = player.Play(60LL * 60 * 60 * 2, [&](int day) {
        if (firstConfirmed < 0) firstConfirmed = day;
    });
    EXPECT_EQ(firstConfirmed, 1) << "the tutorial's night was survived";
    EXPECT_EQ(d.State()["isFirstRun"], false) << "the tutorial came to its end";
    EXPECT_TRUE(outcome.victory) << outcome.lastMessage << " on day " << outcome.day << " after " << outcome.battles
                                 << " battles, " << outcome.battlesWon << " won";
    EXPECT_EQ(outcome.day, RemoteConfigManager::GetWinDaysCount()) << "the day counter at the rescue";
}
