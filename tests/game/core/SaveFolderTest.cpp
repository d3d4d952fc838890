#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/core/FileHandler.h"
#include "game/core/SaveFolder.h"
#include "support/StoreDamage.h"

namespace fs = std::filesystem;

namespace {

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-savefolder-XXXXXX").string();
        root = mkdtemp(tmpl.data());
        data = root / "data";
        engine::AppPaths::Configure("fenwatch", data.string());
        engine::Debug::SetConsole(false);
        engine::Debug::ClearEntries();
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::AppPaths::Reset();
        engine::Debug::SetConsole(true);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    std::vector<std::string> Names(const fs::path& dir) {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path root, data;
};

// Reads on a helper thread so a read that blocks fails the test instead of hanging it; `unblock`
// then lets the stuck read end.
bool ReadEndsSoon(const std::string& path, bool& threw, const std::function<void()>& unblock = {}) {
    std::atomic<bool> done{false};
    std::thread reader([&] {
        try {
            FileHandler::ReadSaveFile(path);
            threw = false;
        } catch (const FileAccessError&) {
            threw = true;
        }
        done = true;
    });
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    bool ended = done;
    if (!ended && unblock) unblock();
    reader.join();
    return ended;
}

}  // namespace

// Only regular files of a sane size are read; anything else is a read failure at once.
TEST_F(SaveFolderTest, OnlyRegularFilesOfBoundedSizeAreRead) {
    const std::string fifo = (data / "save_1.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string linkToFifo = (data / "save_2.txt").string();
    fs::create_symlink(fifo, linkToFifo);
    const std::string linkToDevice = (data / "save_3.txt").string();
    fs::create_symlink("/dev/zero", linkToDevice);
    const std::string huge = (data / "save_4.txt").string();
    {
        std::ofstream(huge).put(' ');
        fs::resize_file(huge, FileHandler::kMaxSaveFileBytes + 1);  // sparse: no disk used
    }
    // A writer that opens and closes the FIFO ends a read stuck on it.
    auto openFifo = [&] {
        int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
    };
    for (const auto& path : {fifo, linkToFifo, linkToDevice, huge}) {
        SCOPED_TRACE(path);
        bool threw = false;
        EXPECT_TRUE(ReadEndsSoon(path, threw, openFifo)) << "the read blocked";
        EXPECT_TRUE(threw);
    }
    const std::string fine = (data / "save_5.txt").string();
    Write(fine, "{\"Items\":[]}");
    const std::string linkToFine = (data / "save_6.txt").string();
    fs::create_symlink(fine, linkToFine);
    EXPECT_EQ(FileHandler::ReadSaveFile(linkToFine), "{\"Items\":[]}") << "a link to a regular file is read";
}

// What is at the path decides whether a failed read is the file's fault: a link loop or anything
// but a regular file is no save; a regular file whose read fails (a real I/O error: a link to
// /proc/self/mem, whose first bytes cannot be read) is only a read that failed, and says so.
TEST_F(SaveFolderTest, AReadThatFailsIsToldApartFromAFileThatIsNoSave) {
    const std::string loop = (data / "save_1.txt").string();
    fs::create_symlink(loop, loop);
    const std::string folder = (data / "save_2.txt").string();
    fs::create_directory(folder);
    const std::string failing = (data / "save_3.txt").string();
    fs::create_symlink("/proc/self/mem", failing);
    struct Case {
        const char* what;
        std::string path;
        bool readFailure;  // else a file that is no save
        const char* reason;
    };
    const Case cases[] = {
        {"a link to itself", loop, false, "Too many levels of symbolic links"},
        {"a folder", folder, false, "not a regular file"},
        {"a regular file whose read fails", failing, true, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        bool readFailure = false;
        try {
            FileHandler::ReadSaveFile(c.path);
        } catch (const FileReadFailure& e) {
            readFailure = true;
            error = e.what();
        } catch (const FileAccessError& e) {
            error = e.what();
        }
        EXPECT_EQ(readFailure, c.readFailure) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Temporaries a killed write left behind go at start; the saves and other files stay.
TEST_F(SaveFolderTest, StaleTemporariesAreRemovedAtStart) {
    Write(data / "save_2.txt", "{\"Items\":[]}");
    Write(data / ".save_2.txt.tmp-a1B2c3", "{\"Items\":[{");
    Write(data / ".animals_2.txt.tmp-Zz9yX8", "");
    Write(data / "notes.txt", "mine");
    Write(data / ".hidden", "mine");
    SaveFolder::OpenStore();
    EXPECT_EQ(Names(data), (std::vector<std::string>{".hidden", "notes.txt", "prefs.sqlite3", "save_2.txt"}));
}

// A store that is moved aside (or found empty) beside day files: the game goes on from the last
// saved day the store still holds, else from the newest day whose map and animal files are both
// there, and the report says so. Only when no day can be resumed do the day files go aside with
// the store, so that the new game cannot overwrite them and the old game stays whole in one place.
TEST_F(SaveFolderTest, ABadStoreGoesOnFromTheDayFilesItCanTrust) {
    const std::string store = (data / "prefs.sqlite3").string();
    // A store of day 3 whose morning is not confirmed yet (day 2 is the last saved one).
    auto dayThree = [&] {
        engine::PreferenceStore s(store);
        s.SetInt("isFirstRun", 0);
        s.SetInt("CurrentDay", 3);
        s.SetInt("PendingNewDay", 3);
        s.SetInt("LastSavedDay", 2);
        s.SetInt("Resource_WOOD_2", 44);
    };
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::vector<std::string> dayFiles;
        const char* report;  // "" when nothing is reported
        int day;             // the CurrentDay the board starts on
        int lastSaved;
        bool asideDays;  // the day files went into "<moved store>.days"
    };
    const Case cases[] = {
        {"garbage beside a whole day",
         [&] { Write(store, "this is not a database" + std::string(5000, 'x')); },
         {"save_1.txt", "animals_1.txt", "save_12.txt"},
         "day 1 is resumed from its map and animal files (the newest",
         1,
         1,
         false},
        {"garbage beside no whole day",
         [&] { Write(store, "this is not a database" + std::string(5000, 'x')); },
         {"save_12.txt", "animals_3.txt"},
         "a new game starts",
         0,
         0,
         true},
        {"the current day's value damaged",
         [&] {
             dayThree();
             ASSERT_TRUE(FlipByteAfter(store, "CurrentDay"));
         },
         {"save_1.txt", "animals_1.txt", "save_2.txt", "animals_2.txt", "save_3.txt"},
         "day 2 is resumed from its map and animal files",
         2,
         2,
         false},
        {"the last saved day's value damaged",
         [&] {
             dayThree();
             ASSERT_TRUE(FlipByteAfter(store, "LastSavedDay"));
         },
         {"save_1.txt", "animals_1.txt", "save_2.txt", "animals_2.txt", "save_3.txt"},
         "day 2 is resumed from its map and animal files (the newest",
         3,
         2,
         false},
        {"an empty store beside a whole day",
         [&] { Write(store, ""); },
         {"save_2.txt", "animals_2.txt"},
         "is empty while day files are beside it",
         2,
         2,
         false},
        {"an empty store alone", [&] { Write(store, ""); }, {}, "", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::Close();
        fs::remove_all(data);
        fs::create_directories(data);
        c.plant();
        for (const auto& f : c.dayFiles) Write(data / f, "{\"Items\":[]}");
        engine::Debug::ClearEntries();
        SaveFolder::OpenStore();
        auto& s = engine::PlayerPrefs::Store();
        const std::string report = s.openReport();
        if (*c.report) {
            EXPECT_NE(report.find(c.report), std::string::npos) << report;
            EXPECT_TRUE(engine::Debug::Contains(c.report)) << "logged";
        } else {
            EXPECT_EQ(report, "");
        }
        EXPECT_EQ(s.GetInt("CurrentDay", 0), c.day);
        EXPECT_EQ(s.GetInt("LastSavedDay", 0), c.lastSaved);
        if (c.day > 0) {
            EXPECT_TRUE(s.HasKey("isFirstRun")) << "a player with a saved day is past the tutorial";
        }
        const fs::path days = s.movedAsidePath() + ".days";
        EXPECT_EQ(fs::is_directory(days), c.asideDays);
        for (const auto& f : c.dayFiles) EXPECT_TRUE(fs::exists((c.asideDays ? days : data) / f)) << f;
        if (c.asideDays) {
            EXPECT_TRUE(engine::Debug::Contains(days.string()));
        }
    }

    // A sound store leaves the day files where they are, and says nothing.
    engine::PlayerPrefs::Close();
    Write(data / "save_3.txt", "{\"Items\":[]}");
    SaveFolder::OpenStore();
    EXPECT_TRUE(engine::PlayerPrefs::Store().movedAsidePath().empty());
    EXPECT_EQ(engine::PlayerPrefs::Store().openReport(), "");
    EXPECT_TRUE(fs::exists(data / "save_3.txt"));
}
