#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/pathfinding/PathFinder.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/FileHandler.h"
#include "game/core/GameManager.h"
#include "game/core/SaveFolder.h"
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
        FileHandler::SetReadFault({});
        FileHandler::HoldSaves(false);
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

// A shipped map that is there but cannot be read this time (too many open files, an I/O error,
// no memory for it) is played around for this run only: another level is played and reported,
// the level chosen stays the game's level, and a restart, with the error gone, plays it.
TEST_F(MapRecoveryTest, ALevelThatCannotBeReadThisTimeStaysTheChosenOne) {
    struct Case {
        const char* what;
        int error;  // 0: the read runs out of memory
        const char* report;
    };
    const Case cases[] = {
        {"too many open files", EMFILE, "Too many open files"},
        {"an I/O error", EIO, "Input/output error"},
        {"no memory", 0, "not enough memory"},
    };
    engine::PlayerPrefs::Open(":memory:");
    const auto clean = Start({"isFirstRun=int:0"}, 3);
    const int chosen = clean["map"]["level"];
    const std::string name = "Level_" + std::to_string(chosen);
    AllowLogged("'" + name + "'");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::Open(":memory:");
        FileHandler::SetReadFault([&](const std::string& path) -> int {
            if (path != name) return 0;
            if (c.error == 0) throw std::bad_alloc();
            return c.error;
        });
        auto s = Start({"isFirstRun=int:0"}, 3);
        FileHandler::SetReadFault({});
        EXPECT_EQ(s["errors"]["open"], true);
        const std::string report = s["prefs"].value("_Errors_LastError", std::string());
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
        EXPECT_FALSE(s["map"]["cells"] == clean["map"]["cells"]) << "another level";
        EXPECT_GT(s["map"]["cells"].size(), kCampCells * 10);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentMapIndex", 0), chosen) << "the chosen level stays the game's";

        // A restart in the same run, the error gone, plays the chosen level.
        driver->gm()->RestartGame();
        driver->scene().StepFrames(30);
        EXPECT_TRUE(driver->State()["map"]["cells"] == clean["map"]["cells"]) << "the chosen level";
    }
}

// A first run whose tutorial map cannot be read this time plays a level and saves nothing, not
// even that the first run happened: the next start, with the error gone, begins the tutorial.
TEST_F(MapRecoveryTest, ATutorialThatCannotBeReadThisTimeComesAtTheNextStart) {
    // The store on the data folder, as the game opens it at every start.
    auto open = [this](bool fresh) {
        driver.reset();
        engine::PlayerPrefs::Close();
        if (fresh) {
            fs::remove_all(data);
            fs::create_directories(data);
        }
        SaveFolder::OpenStore();
    };
    open(true);
    const auto tutorial = Start({});
    ASSERT_EQ(tutorial["isFirstRun"], true);
    const auto tutorialCells = tutorial["map"]["cells"];
    const std::pair<int, const char*> errors[] = {{EMFILE, "too many open files"}, {0, "no memory"}};
    AllowLogged("'tutorial'");
    AllowLogged("the tutorial map could not be read");
    for (const auto& [error, what] : errors) {
        SCOPED_TRACE(what);
        open(true);
        FileHandler::SetReadFault([error = error](const std::string& path) -> int {
            if (path != "tutorial") return 0;
            if (error == 0) throw std::bad_alloc();
            return error;
        });
        auto s = Start({});
        FileHandler::SetReadFault({});
        EXPECT_EQ(s["errors"]["open"], true);
        EXPECT_NE(s["prefs"].value("_Errors_LastError", std::string()).find("the next start begins the tutorial"),
                  std::string::npos);
        EXPECT_GT(s["map"]["cells"].size(), kCampCells * 10) << "a level";
        EXPECT_FALSE(s["map"]["cells"] == tutorialCells);

        open(false);
        auto next = Start({});
        EXPECT_EQ(next["isFirstRun"], true);
        EXPECT_TRUE(next["map"]["cells"] == tutorialCells) << "the tutorial map";
        EXPECT_EQ(next["errors"]["open"], false);
        EXPECT_EQ(next["tutorial"]["step"], tutorial["tutorial"]["step"]);
    }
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
