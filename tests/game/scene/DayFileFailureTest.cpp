// A day file that cannot be written (a folder in its place, a full disk, no permission): the
// error panel opens at once, play goes on, and the next start resumes the last day whose files
// are all on the disk - never a day the store counted without them, never a new game. One that
// cannot be read is kept, and so is the day it holds.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/FileHandler.h"
#include "game/core/SaveFolder.h"
#include "game/driver/HeadlessDriver.h"
#include "support/game/AppStart.h"
#include "support/player/SensiblePlayer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::vector<std::string> kTuning = {"isFirstRun=int:0",      "_startWood=int:100000",
                                          "_startMeal=int:100000", "_winDaysCount=int:1000",
                                          "_dayLenght=float:3",    "_animalsSpawnCount=int:3"};

bool MorningOpen(const json& s) {
    return s["messages"]["open"] == true && s["messages"]["buttons"] == json::array({"close"});
}

json Values(const json& s) {
    json v = SensiblePlayer::DayValues(s);
    v["animals"] = json::array();
    for (const auto& a : s["animals"]) v["animals"].push_back({a["kind"], a["position"]});
    return v;
}

class DayFileFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-dayfail-XXXXXX").string();
        root = mkdtemp(tmpl.data());
        data = (root / "data").string();
        engine::Debug::SetConsole(false);
    }
    void TearDown() override {
        FileHandler::SetWriteFault({});
        FileHandler::SetReadFault({});
        FileHandler::HoldSaves(false);
        driver.reset();
        engine::PlayerPrefs::Close();
        engine::AppPaths::Reset();
        engine::Debug::SetConsole(true);
        std::error_code ec;
        fs::permissions(data, fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }

    void Start() {
        driver.reset();
        engine::PlayerPrefs::Close();
        driver = StartLikeTheApp(data, 5, kTuning);
        // Until the loading screen is gone (it holds 2 s and fades for 0.5 s): the board is under it.
        driver->scene().StepFrames(160);
    }
    json State() { return driver->State(); }
    void Do(const std::string& line) {
        std::ostringstream out;
        ASSERT_EQ(driver->Execute(line, out), "") << line;
    }
    // Plays (the clock running) until the next morning's message opens.
    void PlayToMorning() {
        Do("menu play");
        for (int i = 0; i < 400 && !MorningOpen(State()); ++i) driver->scene().StepFrames(20);
        ASSERT_TRUE(MorningOpen(State())) << State()["messages"];
    }
    // The message's button, then the quarter second the container takes to fade (Play is under
    // it until then).
    void Confirm() {
        Do("message close");
        driver->scene().StepFrames(20);
    }
    void PressErrorOk() {
        json s = State();
        for (const auto& b : s["buttons"]) {
            std::string path = b["path"];
            if (path.size() >= 8 && path.compare(path.size() - 8, 8, "Error/Ok") == 0) {
                Do("press " + path);
                driver->scene().StepFrames(30);
                return;
            }
        }
        ADD_FAILURE() << "no OK on the error panel";
    }
    std::string Path(const std::string& name) const { return (fs::path(data) / name).string(); }

    fs::path root;
    std::string data;
    std::unique_ptr<HeadlessDriver> driver;
};

struct Failure {
    const char* what;
    const char* file;  // the day-2 file that cannot be written
    // Breaks the write; the harness runs it after the first day is confirmed.
    std::function<void(const std::string& path)> breakIt;
};

void FolderInPlace(const std::string& path) {
    fs::create_directories(path + "/inside");  // not empty: nothing can replace or remove it
}

void FullDisk(const std::string& path) {
    FileHandler::SetWriteFault([path](const std::string& target) { return target == path ? ENOSPC : 0; });
}

}  // namespace

TEST_F(DayFileFailureTest, ReportedAtOncePlayGoesOnAndTheNextStartResumesTheLastSavedDay) {
    const std::vector<Failure> failures = {
        {"a folder in place of the map file", "save_2.txt", FolderInPlace},
        {"a folder in place of the animal file", "animals_2.txt", FolderInPlace},
        {"a full disk at the map file", "save_2.txt", FullDisk},
        {"a full disk at the animal file", "animals_2.txt", FullDisk},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        TearDown();
        SetUp();
        Start();
        PlayToMorning();
        Confirm();
        json day1 = Values(State());
        ASSERT_EQ(day1["day"], 1);
        ASSERT_EQ(State()["errors"]["open"], false);

        f.breakIt(Path(f.file));
        bool atTheMap = std::string(f.file).rfind("save_", 0) == 0;
        PlayToMorning();
        if (HasFatalFailure()) return;
        // The map is written at the night's end, the animals at the confirmation; the error
        // panel comes over the morning's message, which stays for its own answer.
        EXPECT_EQ(State()["errors"]["open"], atTheMap) << "reported at once";
        if (atTheMap) {
            PressErrorOk();
            EXPECT_TRUE(MorningOpen(State())) << State()["messages"];
        }
        Confirm();
        EXPECT_EQ(State()["errors"]["open"], !atTheMap) << "reported at once";
        EXPECT_EQ(State()["day"], 2);
        EXPECT_EQ(State()["animals"].size(), 3u) << "the day is played with its animals";
        if (!atTheMap) PressErrorOk();
        EXPECT_EQ(State()["errors"]["open"], false);
        driver->scene().StepFrames(30);  // the container's fade-out
        EXPECT_EQ(State()["dialog"]["open"], false) << "nothing left over the board";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LastSavedDay", -1), 1);

        // The next start resumes day 1 as it was confirmed, without a message or an error.
        FileHandler::SetWriteFault({});
        Start();
        json s = State();
        EXPECT_EQ(Values(s), day1);
        EXPECT_EQ(s["messages"]["open"], false) << s["messages"];
        EXPECT_EQ(s["errors"]["open"], false);

        // Day 2 again, then day 3: play goes on past the file that stays broken.
        PlayToMorning();
        if (HasFatalFailure()) return;
        if (State()["errors"]["open"] == true) PressErrorOk();
        Confirm();
        if (State()["errors"]["open"] == true) PressErrorOk();
        PlayToMorning();
        if (HasFatalFailure()) return;
        EXPECT_EQ(State()["errors"]["open"], false);
        Confirm();
        json day3 = Values(State());
        EXPECT_EQ(day3["day"], 3);
        EXPECT_EQ(State()["errors"]["open"], false);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LastSavedDay", -1), 3);
        Start();
        EXPECT_EQ(Values(State()), day3);
    }
}

// A morning whose map file could not be written is not resumed as a morning: a kill with its
// message open goes back to the last saved day, and the first day without any saved day starts
// a new game rather than a day with no map.
TEST_F(DayFileFailureTest, AnUnsavedMorningIsNeverResumed) {
    Start();
    FullDisk(Path("save_1.txt"));
    PlayToMorning();
    EXPECT_EQ(State()["errors"]["open"], true);
    EXPECT_EQ(State()["day"], 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastSavedDay", -1), 0);
    FileHandler::SetWriteFault({});
    Start();
    json s = State();
    EXPECT_EQ(s["day"], 0);
    EXPECT_EQ(s["messages"]["open"], false);
    EXPECT_EQ(s["errors"]["open"], false);
    EXPECT_EQ(s["animals"].size(), 3u) << "a new game's first day";
}

// Each day file is written once a day: the map at the night's end, the animals at the
// confirmation.
TEST_F(DayFileFailureTest, EachDayFileIsWrittenOnceADay) {
    std::map<std::string, int> writes;
    FileHandler::SetWriteFault([&](const std::string& path) {
        ++writes[fs::path(path).filename().string()];
        return 0;
    });
    Start();
    for (int day = 1; day <= 3; ++day) {
        PlayToMorning();
        if (HasFatalFailure()) return;
        Confirm();
    }
    EXPECT_EQ(writes, (std::map<std::string, int>{{"animals_1.txt", 1},
                                                  {"animals_2.txt", 1},
                                                  {"animals_3.txt", 1},
                                                  {"save_1.txt", 1},
                                                  {"save_2.txt", 1},
                                                  {"save_3.txt", 1}}));
}

// A day file that is there but cannot be read this time (too many open files, no access, an I/O
// error) is no damage: it is reported and stays where it is, the run saves nothing over the
// game it belongs to, and the next start, with the error gone, resumes that day as confirmed.
TEST_F(DayFileFailureTest, ADayFileThatCannotBeReadKeepsTheSavedDay) {
    struct Case {
        const char* what;
        const char* file;  // the day-1 file whose reads fail
        int error;         // 0: the read runs out of memory
        const char* report;
    };
    const Case cases[] = {
        {"too many open files at the map", "save_1.txt", EMFILE, "Too many open files"},
        {"no access to the map", "save_1.txt", EACCES, "Permission denied"},
        {"an I/O error on the map", "save_1.txt", EIO, "Input/output error"},
        {"too many open files at the animals", "animals_1.txt", EMFILE, "Too many open files"},
        {"no memory for the animals", "animals_1.txt", ENOMEM, "Cannot allocate memory"},
        {"no memory to read the map", "save_1.txt", 0, "not enough memory"},
        {"no memory to read the animals", "animals_1.txt", 0, "not enough memory"},
    };
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Start();
        PlayToMorning();
        if (HasFatalFailure()) return;
        Confirm();
        const json day1 = Values(State());
        ASSERT_EQ(day1["day"], 1);
        const std::string path = Path(c.file);
        const std::string kept = bytes(path);
        ASSERT_FALSE(kept.empty());

        const bool atTheMap = std::string(c.file).rfind("save_", 0) == 0;
        FileHandler::SetReadFault([path, error = c.error](const std::string& p) {
            if (p != path) return 0;
            if (error == 0) throw std::bad_alloc();
            return error;
        });
        Start();
        json s = State();
        EXPECT_EQ(s["errors"]["open"], true) << "reported";
        EXPECT_NE(s["prefs"].value("_Errors_LastError", std::string()).find(c.report), std::string::npos)
            << s["prefs"].value("_Errors_LastError", std::string());
        // Without its map the day cannot be played: a new game from memory. Without its animals
        // the day goes on, from memory.
        EXPECT_EQ(s["day"], atTheMap ? 0 : 1);
        if (!atTheMap) {
            EXPECT_TRUE(s["animals"].empty());
        }
        PressErrorOk();
        PlayToMorning();
        if (HasFatalFailure()) return;
        Confirm();
        EXPECT_EQ(State()["errors"]["open"], false) << "nothing more to report: the run saves nothing";

        EXPECT_EQ(bytes(path), kept) << "the file stays as it was";
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data))
            if (SaveFolder::IsDayFileName(e.path().filename().string()) ||
                e.path().filename().string().find(".unreadable-") != std::string::npos)
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"animals_1.txt", "save_1.txt"})) << "no day file written or moved";

        FileHandler::SetReadFault({});
        Start();
        s = State();
        EXPECT_EQ(Values(s), day1) << "the day resumed as confirmed";
        EXPECT_EQ(s["errors"]["open"], false);
        EXPECT_EQ(s["messages"]["open"], false);
    }
}
