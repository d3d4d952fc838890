#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/pathfinding/PathFinder.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/survival/MainBoardControl.h"
#include "game/world/GroundControl.h"
#include "support/HeadlessGameTest.h"

namespace fs = std::filesystem;

namespace {

// The game on its own data and assets folders (a copy of the shipped ones, to take maps away).
class MapRecoveryTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-maps-XXXXXX").string();
        root = mkdtemp(tmpl.data());
        data = root / "data";
        assets = root / "assets";
        fs::copy(engine::AppPaths::AssetsPath(), assets, fs::copy_options::recursive);
        engine::AppPaths::Configure("fenwatch", data.string());
        engine::AppPaths::SetAssetsPath(assets.string());
    }
    void TearDown() override {
        HeadlessGameTest::TearDown();
        engine::AppPaths::Reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The board as the player finds it.
    nlohmann::ordered_json Start(std::vector<std::string> prefs, std::uint64_t seed = 1) {
        HeadlessOptions options;
        options.seed = seed;
        options.prefs = std::move(prefs);
        auto& d = Build(options);
        d.scene().StepFrames(30);
        return d.State();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
        return names;
    }
    fs::path root, data, assets;
};

constexpr std::size_t kCampCells = 7;

}  // namespace

// The current day's save cannot give a board: the player is told, a bad file is kept aside for
// later, and a new game starts on a shipped level instead of the bare camp.
TEST_F(MapRecoveryTest, UnusableSaveOfTheDayStartsANewGameOnAShippedLevel) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // nullptr: no file at all
        bool keptAside;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, false},
        {"empty", [](const fs::path& p) { std::ofstream{p}; }, false},
        {"no records", [](const fs::path& p) { std::ofstream(p) << "{}"; }, false},
        {"garbage", [](const fs::path& p) { std::ofstream(p) << "{\"Items\":[{\"key\":"; }, true},
        {"a FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, true},
    };
    AllowLogged("save_3.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::create_directories(data);
        engine::PlayerPrefs::Open(":memory:");
        const fs::path save = data / "save_3.txt";
        if (c.make) c.make(save);

        auto s = Start({"isFirstRun=int:0", "CurrentDay=int:3", "Resource_WOOD_3=int:9"});
        EXPECT_EQ(s["errors"]["open"], true);
        EXPECT_NE(s["prefs"].value("_Errors_LastError", std::string()).find("save_3.txt"), std::string::npos);
        EXPECT_EQ(s["day"], 0) << "a new game";
        EXPECT_GT(s["map"]["cells"].size(), kCampCells * 10) << "a shipped level";
        EXPECT_EQ(s["wood"]["count"], 15) << "the new game's start amount";

        int aside = 0;
        for (auto& n : Names()) aside += n.rfind("save_3.txt.unreadable-", 0) == 0;
        EXPECT_EQ(aside, c.keptAside ? 1 : 0);
        if (c.keptAside) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(save)));
        }
    }
}

// A missing shipped level is replaced by another one; a missing tutorial map by a level. Both
// are reported.
TEST_F(MapRecoveryTest, MissingShippedMapsFallBackToAnotherLevel) {
    for (int gone : {1, 2, 4}) fs::remove(assets / ("Level_" + std::to_string(gone) + ".txt"));
    AllowLogged("No shipped resource named");
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        engine::PlayerPrefs::Open(":memory:");
        auto s = Start({"isFirstRun=int:0"}, seed);
        EXPECT_EQ(s["map"]["level"], 3);
        EXPECT_GT(s["map"]["cells"].size(), kCampCells * 10);
        if (s["errors"]["open"] == true) {
            EXPECT_NE(s["prefs"].value("_Errors_LastError", std::string()).find("Level_"), std::string::npos);
        }
    }
    fs::remove(assets / "tutorial.txt");
    engine::PlayerPrefs::Open(":memory:");
    auto first = Start({});
    EXPECT_EQ(first["isFirstRun"], true);
    EXPECT_EQ(first["errors"]["open"], true);
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Error, "'tutorial'"));
    EXPECT_GT(first["map"]["cells"].size(), kCampCells * 10);
}

// The tutorial map is loaded without the rescan sequence; the path graph still follows it, or
// routes on it would run over the water and swamps of the map loaded before.
TEST_F(MapRecoveryTest, PathGraphFollowsTheTutorialMapLoadedAfterALevel) {
    auto& d = Build({});
    d.scene().StepFrames(30);
    d.gm()->StartNewGame();  // a level, with its rescan
    d.scene().StepFrames(30);
    GroundControl& ground = *d.gm()->mainBoard->ground;
    ground.LoadTutorialMap();
    engine::PathFinder* finder = engine::PathFinder::Active();
    ASSERT_NE(finder, nullptr);
    int cells = 0, wrong = 0;
    ground._ground->ForEachTile([&](engine::Vector3Int c, const engine::TileRef&) {
        ++cells;
        auto node = finder->graph.NodeAt(c);
        if (!node || node->walkable != ground.IsWalkable(c)) ++wrong;
    });
    EXPECT_GT(cells, 50);
    EXPECT_EQ(wrong, 0);
}
