#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "E2e.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/StoreDamage.h"

namespace fs = std::filesystem;

namespace {

const std::string kSkipTutorial = "isFirstRun=int:0";

void Write(const fs::path& file, const std::string& text) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << text;
}

void Fifo(const fs::path& file) {
    fs::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0) << file;
}

// A day map of the three ground cells given, as the game writes one.
std::string DayMap(const std::vector<std::string>& cells) {
    std::string tiles;
    for (const auto& c : cells) tiles += (tiles.empty() ? "" : ",") + std::string(R"({"id":0,"position":)") + c + "}";
    return R"({"Items":[{"key":"Ground","tiles":[)" + tiles + R"(]},{"key":"Obstacles","tiles":[]}]})";
}

std::string ManyAnimals(int n) {
    std::string items;
    for (int i = 0; i < n; ++i)
        items += std::string(i ? "," : "") + R"({"position":{"x":0.0,"y":0.0,"z":0.0},"type":13})";
    return R"({"Items":[)" + items + "]}";
}

bool MovedAside(const fs::path& data, const std::string& name) {
    for (const auto& e : fs::directory_iterator(data)) {
        const std::string moved = e.path().filename().string();
        if (moved.rfind(name + ".unreadable-", 0) == 0 || moved.rfind(name + ".corrupt-", 0) == 0) return true;
    }
    return false;
}

// Every file of the folder (or only its day files): its name, its file (a write replaces it by
// another) and the text of a regular one.
std::map<std::string, std::pair<std::uintmax_t, std::string>> Files(const fs::path& data, bool dayFilesOnly) {
    std::map<std::string, std::pair<std::uintmax_t, std::string>> files;
    for (const auto& e : fs::directory_iterator(data)) {
        const std::string name = e.path().filename().string();
        if (dayFilesOnly && name.rfind("save_", 0) != 0 && name.rfind("animals_", 0) != 0) continue;
        struct stat st {};
        lstat(e.path().c_str(), &st);
        std::string text;
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(e.path(), std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        files[name] = {st.st_ino, text};
    }
    return files;
}

std::map<std::string, std::pair<std::uintmax_t, std::string>> DayFiles(const fs::path& data) {
    return Files(data, true);
}

// Runs the game with the opens of the file named `name` failing (see faults/OpenFault.cpp).
std::vector<std::string> FailingOpens(const std::string& name, int error, int times) {
    // A sanitized game wants its runtime first among the loaded libraries; the preloaded one
    // comes before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"env",
            std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0",
            std::string("LD_PRELOAD=") + FENWATCH_OPEN_FAULT,
            "FENWATCH_FAIL_OPEN=" + name,
            "FENWATCH_FAIL_ERRNO=" + std::to_string(error),
            "FENWATCH_FAIL_TIMES=" + std::to_string(times)};
}

// A first day played to its confirmed morning in `dir`.
void PlayFirstDay(const std::string& dir) {
    RunOptions first;
    first.dataDir = dir;
    first.timeoutSeconds = 60;
    auto night = RunScript("day_at_camp.txt", {kSkipTutorial, "_startWood=int:40"}, first);
    ASSERT_EQ(night.exitCode, 0) << night.err;
    auto confirm = RunScript("new_day_confirm.txt", {}, first);
    ASSERT_EQ(confirm.exitCode, 0) << confirm.err;
    ASSERT_EQ(confirm.states.at(0)["day"], 1);
}

// After the hostile file: the state once the map has loaded, then, once the error (when one is
// shown) is answered and the loading screen has gone, a while of play.
std::string Restart(bool errorShown) {
    return std::string("wait 1\nstate\n") + (errorShown ? "press Game/Canvas/Dialogs/Error/Ok\n" : "") +
           "wait 2\nmenu play\nwait 5\nstate\n";
}

// The board a start finds in `dir` (left as it was: the start runs on a copy).
nlohmann::json Resumed(const std::string& dir) {
    TempDir data;
    fs::copy(dir, data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    RunOptions options;
    options.dataDir = data.path();
    options.timeoutSeconds = 60;
    auto run = RunScriptText(Restart(false), {}, options);
    EXPECT_EQ(run.states.size(), 2u) << run.err.substr(0, 4000);
    return run.states.empty() ? nlohmann::json() : run.states[0];
}

// A start in `dir` meets nothing and resumes the day as `resumed` shows it.
void ExpectResumed(const std::string& dir, const nlohmann::json& resumed) {
    const nlohmann::json s = Resumed(dir);
    EXPECT_EQ(s["errors"]["open"], false);
    for (const char* part : {"day", "wood", "food", "hero", "animals", "map"})
        EXPECT_EQ(s[part], resumed[part]) << part << " as the played day had it";
}

}  // namespace

// From a first day played to its morning, each case puts one hostile file in the data folder and
// starts again: the start ends in seconds, says what it met, moves a refused day file aside, and
// play goes on (the night cover lifted, the clock running); a third start meets nothing.
TEST(HostileFilesE2e, AStartWithAHostileFileReportsItAndPlaysOn) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
        std::vector<std::string> prefs;  // written at the restart
        bool online;                     // the restart asks a tuning server, which fails
        const char* report;              // in the restart's log
        const char* aside;               // the day file moved aside, or nullptr
        int day;                         // the day played after the restart
        bool errorShown;                 // the error dialog is open after the restart
        // Opens of this file fail in the restart with failErrno (the first failTimes of them, 0:
        // every one), as when descriptors run out or the game runs as another user than the
        // file's owner: the file is no damage, stays as it is, and the next start resumes its day.
        const char* failOpen = nullptr;
        int failErrno = 0;
        int failTimes = 0;
    };
    const Case cases[] = {
        {"a map spanning 48001 cells a side",
         [](const fs::path& d) {
             Write(d / "save_1.txt", DayMap({R"({"x":0,"y":0,"z":0})", R"({"x":24000,"y":24000,"z":0})",
                                             R"({"x":-24000,"y":-24000,"z":0})"}));
         },
         {},
         false,
         "spans 48001 by 48001 cells",
         "save_1.txt",
         0,
         true},
        {"a map at the ends of the int range",
         [](const fs::path& d) {
             Write(d / "save_1.txt",
                   DayMap({R"({"x":2000000000,"y":-2000000000,"z":0})", R"({"x":2000000001,"y":-2000000000,"z":0})"}));
         },
         {},
         false,
         "lies too far out",
         "save_1.txt",
         0,
         true},
        {"a map cell beyond the int range",
         [](const fs::path& d) { Write(d / "save_1.txt", DayMap({R"({"x":0,"y":0,"z":8.9e124})"})); },
         {},
         false,
         "not a whole number in range",
         "save_1.txt",
         0,
         true},
        {"a folder as the day map",
         [](const fs::path& d) {
             fs::remove(d / "save_1.txt");
             fs::create_directory(d / "save_1.txt");
         },
         {},
         false,
         "not a regular file",
         "save_1.txt",
         0,
         true},
        {"a folder as the store's log",
         [](const fs::path& d) { fs::create_directory(d / "prefs.sqlite3-wal"); },
         {},
         false,
         "is a folder, not a regular file",
         "prefs.sqlite3-wal",
         1,
         true},
        {"a FIFO as the store's shared memory",
         [](const fs::path& d) { Fifo(d / "prefs.sqlite3-shm"); },
         {},
         false,
         "is a FIFO, not a regular file",
         "prefs.sqlite3-shm",
         1,
         true},
        {"a FIFO as the store's journal",
         [](const fs::path& d) { Fifo(d / "prefs.sqlite3-journal"); },
         {},
         false,
         "is a FIFO, not a regular file",
         "prefs.sqlite3-journal",
         1,
         true},
        {"a folder as the store's journal",
         [](const fs::path& d) { fs::create_directory(d / "prefs.sqlite3-journal"); },
         {},
         false,
         "is a folder, not a regular file",
         "prefs.sqlite3-journal",
         1,
         true},
        // The store's values go with it: the day comes back from the day files.
        {"a folder as the store",
         [](const fs::path& d) {
             for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"}) fs::remove(d / name);
             fs::create_directory(d / "prefs.sqlite3");
         },
         {},
         false,
         "is a folder, not a regular file",
         "prefs.sqlite3",
         1,
         true},
        {"a FIFO as the store's log",
         [](const fs::path& d) { Fifo(d / "prefs.sqlite3-wal"); },
         {},
         false,
         "is a FIFO, not a regular file",
         "prefs.sqlite3-wal",
         1,
         true},
        {"a FIFO as the store",
         [](const fs::path& d) { Fifo(d / "prefs.sqlite3"); },
         {},
         false,
         "is a FIFO, not a regular file",
         "prefs.sqlite3",
         1,
         true},
        {"an empty store",
         [](const fs::path& d) { Write(d / "prefs.sqlite3", ""); },
         {},
         false,
         "is empty while day files are beside it",
         nullptr,
         1,
         true},
        {"a store of one byte",
         [](const fs::path& d) { Write(d / "prefs.sqlite3", "S"); },
         {},
         false,
         "only 1 byte long",
         "prefs.sqlite3",
         1,
         true},
        {"a store with one value changed",
         [](const fs::path& d) { ASSERT_TRUE(FlipByteAfter((d / "prefs.sqlite3").string(), "Resource_WOOD_1")); },
         {},
         false,
         "(lost: Resource_WOOD_1)",
         "prefs.sqlite3",
         1,
         true},
        {"a store whose table page is damaged",
         [](const fs::path& d) { ASSERT_TRUE(FlipByte((d / "prefs.sqlite3").string(), 4096)); },
         {},
         false,
         "nothing in it could be read back",
         "prefs.sqlite3",
         1,
         true},
        {"a store whose header is damaged",
         [](const fs::path& d) { ASSERT_TRUE(FlipByte((d / "prefs.sqlite3").string(), 3)); },
         {},
         false,
         "file is not a database",
         "prefs.sqlite3",
         1,
         true},
        {"an animal beyond float range",
         [](const fs::path& d) {
             Write(d / "animals_1.txt", R"({"Items":[{"position":{"x":1e39,"y":0.0,"z":0.0},"type":13}]})");
         },
         {},
         false,
         "not a finite number",
         "animals_1.txt",
         1,
         true},
        {"an animal off the map",
         [](const fs::path& d) {
             Write(d / "animals_1.txt", R"({"Items":[{"position":{"x":4000.0,"y":0.0,"z":0.0},"type":13}]})");
         },
         {},
         false,
         "stands off the map",
         "animals_1.txt",
         1,
         true},
        {"20,000 animals",
         [](const fs::path& d) { Write(d / "animals_1.txt", ManyAnimals(20000)); },
         {},
         false,
         "20000 animals",
         "animals_1.txt",
         1,
         true},
        {"a damaged animal file",
         [](const fs::path& d) { Write(d / "animals_1.txt", R"({"Items":[{"position":{"x":1)"); },
         {},
         false,
         "Malformed list file",
         "animals_1.txt",
         1,
         true},
        {"a FIFO as the animal file",
         [](const fs::path& d) { Fifo(d / "animals_1.txt"); },
         {},
         false,
         "not a regular file",
         "animals_1.txt",
         1,
         true},
        {"a FIFO as the events file",
         [](const fs::path& d) { Fifo(d / "analytics-events.jsonl"); },
         {},
         false,
         "cannot write",
         nullptr,
         1,
         false},
        {"a FIFO as the tuning cache",
         [](const fs::path& d) { Fifo(d / "remote-config.json"); },
         {},
         true,
         "is not a regular file",
         nullptr,
         1,
         false},
        {"a device as the tuning cache",
         [](const fs::path& d) {
             fs::remove(d / "remote-config.json");
             fs::create_symlink("/dev/zero", d / "remote-config.json");
         },
         {},
         true,
         "is not a regular file",
         nullptr,
         1,
         false},
        {"a camp level at the int limit",
         [](const fs::path&) {},
         {"Camp_1=int:2147483647", "FireLevel=int:2147483647"},
         false,
         "",
         nullptr,
         1,
         false},
        {"one open of the day map meeting too many open files",
         [](const fs::path&) {},
         {},
         false,
         "Too many open files",
         nullptr,
         0,
         true,
         "save_1.txt",
         EMFILE,
         1},
        {"a day map closed to this user",
         [](const fs::path&) {},
         {},
         false,
         "Permission denied",
         nullptr,
         0,
         true,
         "save_1.txt",
         EACCES},
        {"an interrupted open of the day map",
         [](const fs::path&) {},
         {},
         false,
         "",
         nullptr,
         1,
         false,
         "save_1.txt",
         EINTR,
         1},
        {"one open of the animal file meeting too many open files",
         [](const fs::path&) {},
         {},
         false,
         "Too many open files",
         nullptr,
         1,
         true,
         "animals_1.txt",
         EMFILE,
         1},
        {"an I/O error at every open of the animal file",
         [](const fs::path&) {},
         {},
         false,
         "Input/output error",
         nullptr,
         1,
         true,
         "animals_1.txt",
         EIO},
    };
    // One first day played to its confirmed morning; each case starts from a copy of it.
    TempDir played;
    PlayFirstDay(played.path());
    if (HasFatalFailure()) return;
    const nlohmann::json resumed = Resumed(played.path());
    if (HasFatalFailure()) return;
    // One case's run; a failed assertion ends only its own case.
    auto check = [&played, &resumed](const Case& c) {
        TempDir data;
        const fs::path dir = data.path();
        fs::copy(played.path(), dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        RunOptions options;
        options.dataDir = data.path();
        options.timeoutSeconds = 60;
        c.plant(dir);
        const auto dayFiles = DayFiles(dir);
        if (c.failOpen) options.wrapper = FailingOpens(c.failOpen, c.failErrno, c.failTimes);

        LoopbackServer server;  // knows no path: every fetch fails and the cache is read
        if (c.online) {
            server.Start();
            options.args = {"--remote-config", server.Url("/tuning.json")};
        }
        // The restart's report is the one error it may log; the start after it logs none.
        std::optional<AllowLoggedErrors> reported;
        if (*c.report) {
            std::vector<std::string> allowed{c.report};
            if (c.failOpen) allowed.emplace_back("a saved game could not be read");
            reported.emplace(allowed);
        }
        auto run = RunScriptText(std::string(c.online ? "remote-config wait\n" : "") + Restart(c.errorShown), c.prefs,
                                 options);
        reported.reset();
        ASSERT_FALSE(run.timedOut) << run.err.substr(0, 2000);
        ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 4000);
        ASSERT_EQ(run.states.size(), 2u) << run.err.substr(0, 4000);
        EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err.substr(0, 4000);
        const auto& loaded = run.states[0];
        EXPECT_EQ(loaded["day"], c.day);
        EXPECT_EQ(loaded["errors"]["open"], c.errorShown);
        EXPECT_TRUE(loaded["map"]["cover"].empty()) << "the night cover lifts";
        EXPECT_FALSE(loaded["map"]["cells"].empty());
        if (c.aside) {
            EXPECT_TRUE(MovedAside(dir, c.aside)) << c.aside;
        }
        if (c.prefs.size()) {
            EXPECT_EQ(loaded["camp"]["level"], 100) << "the level is held to the highest a stored level may be";
        }
        EXPECT_EQ(run.states[1]["gameState"], "TimeIsOn");
        EXPECT_NE(run.states[1]["clock"]["hours"], "8:00") << "the clock runs";

        if (c.failOpen) {
            EXPECT_FALSE(MovedAside(dir, c.failOpen));
            EXPECT_EQ(DayFiles(dir), dayFiles) << "no day file written, moved or removed";
            ExpectResumed(dir, resumed);
            return;
        }
        if (!c.aside) return;
        auto again = RunScriptText(Restart(false), {}, options);
        ASSERT_FALSE(again.timedOut);
        ASSERT_EQ(again.exitCode, 0) << again.err.substr(0, 4000);
        ASSERT_EQ(again.states.size(), 2u);
        EXPECT_EQ(again.states[0]["errors"]["open"], false) << again.err.substr(0, 4000);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

// A store that is there but cannot be opened (no access, as for another user than its owner)
// gives the run none of the saved game: the run plays a new game from memory, and its night must
// not write over the day files of the game the store still counts.
TEST(HostileFilesE2e, AStoreThatCannotBeOpenedLeavesTheSavedGameAlone) {
    TempDir data;
    PlayFirstDay(data.path());
    if (HasFatalFailure()) return;
    const nlohmann::json resumed = Resumed(data.path());
    if (HasFatalFailure()) return;
    const auto dayFiles = DayFiles(data.path());

    RunOptions options;
    options.dataDir = data.path();
    options.timeoutSeconds = 120;
    options.wrapper = FailingOpens("prefs.sqlite3", EACCES, 0);
    std::optional<AllowLoggedErrors> reported(std::in_place, std::vector<std::string>{"cannot use"});
    auto run = RunScriptText("wait 1\nstate\npress Game/Canvas/Dialogs/Error/Ok\nwait 2\nmenu play\nwait 30\nstate\n",
                             {kSkipTutorial, "_startWood=int:1000", "_dayLenght=float:2"}, options);
    reported.reset();
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.states.size(), 2u) << run.err.substr(0, 4000);
    EXPECT_NE(run.err.find("cannot use"), std::string::npos) << run.err.substr(0, 4000);
    EXPECT_EQ(run.states[0]["errors"]["open"], true);
    EXPECT_EQ(run.states[1]["day"], 1) << "a night was played";
    EXPECT_EQ(DayFiles(data.path()), dayFiles) << "no day file written, moved or removed";

    ExpectResumed(data.path(), resumed);
}

// A shipped map that is there but cannot be read this time is played around for the run: it is
// reported and a level is played, but nothing stored changes for it. The level a new game chose
// stays the game's level, and a first run stays a first run: the next start, with the error
// gone, begins the tutorial.
TEST(HostileFilesE2e, AShippedMapThatCannotBeReadThisTimeChangesNothingStored) {
    struct Case {
        const char* name;
        bool tutorial;  // a first run's tutorial map, else the level a new game chose
        int error;
        int times;           // 0: every open
        const char* report;  // "": nothing to report, the map is read at the next try
    };
    const Case cases[] = {
        {"an interrupted open of the chosen level", false, EINTR, 1, ""},
        {"an interrupted open of the tutorial map", true, EINTR, 1, ""},
        {"one open of the chosen level meeting too many open files", false, EMFILE, 1, "Too many open files"},
        {"the chosen level closed to this user", false, EACCES, 0, "Permission denied"},
        {"one open of the tutorial map meeting too many open files", true, EMFILE, 1, "Too many open files"},
        {"an I/O error at every open of the tutorial map", true, EIO, 0, "Input/output error"},
    };
    const std::string kStart = "wait 1\nstate\n";
    auto start = [&](const std::string& dir, bool firstRun, std::vector<std::string> wrapper = {}) {
        RunOptions options;
        options.dataDir = dir;
        options.args = {"--seed", "3"};
        options.timeoutSeconds = 60;
        options.wrapper = std::move(wrapper);
        return RunScriptText(kStart, firstRun ? std::vector<std::string>{} : std::vector<std::string>{kSkipTutorial},
                             options);
    };
    // What the same starts give without the error.
    auto clean = [&](bool firstRun) {
        TempDir data;
        auto run = start(data.path(), firstRun);
        EXPECT_EQ(run.states.size(), 1u) << run.err.substr(0, 4000);
        return run.states.empty() ? nlohmann::json() : run.states[0];
    };
    const nlohmann::json newGame = clean(false), firstRun = clean(true);
    ASSERT_EQ(firstRun["isFirstRun"], true);
    const int chosen = newGame["map"]["level"];

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        const std::string file = c.tutorial ? "tutorial.txt" : "Level_" + std::to_string(chosen) + ".txt";
        std::optional<AllowLoggedErrors> reported;
        if (*c.report) reported.emplace(std::vector<std::string>{c.report, "the tutorial map could not be read"});
        auto run = start(data.path(), c.tutorial, FailingOpens(file, c.error, c.times));
        reported.reset();
        ASSERT_FALSE(run.timedOut);
        ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 4000);
        ASSERT_EQ(run.states.size(), 1u) << run.err.substr(0, 4000);
        const auto& s = run.states[0];
        if (!*c.report) {
            EXPECT_EQ(s["errors"]["open"], false);
            EXPECT_TRUE(s["map"]["cells"] == (c.tutorial ? firstRun : newGame)["map"]["cells"]) << "the map itself";
            continue;
        }
        EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err.substr(0, 4000);
        EXPECT_EQ(s["errors"]["open"], true);
        EXPECT_GT(s["map"]["cells"].size(), 70u) << "a level is played";
        EXPECT_FALSE(s["map"]["cells"] == (c.tutorial ? firstRun : newGame)["map"]["cells"])
            << "not the map that failed";
        if (!c.tutorial) {
            EXPECT_TRUE(s["map"]["cover"].empty()) << "the night cover lifts";
            // This run saves as any other: the store holds what the state shows.
            EXPECT_EQ(s["prefs"]["CurrentMapIndex"], chosen) << "the chosen level stays the game's";
            continue;
        }
        // The tutorial's steps go on over the level, uncovering the camp as they would.
        auto next = start(data.path(), true);
        ASSERT_EQ(next.states.size(), 1u) << next.err.substr(0, 4000);
        EXPECT_EQ(next.states[0]["isFirstRun"], true);
        EXPECT_TRUE(next.states[0]["map"]["cells"] == firstRun["map"]["cells"]) << "the tutorial map";
        EXPECT_EQ(next.states[0]["tutorial"], firstRun["tutorial"]);
        EXPECT_EQ(next.states[0]["errors"]["open"], false);
    }
}

// A shipped text the start needs (the service settings, a localization table) that cannot be
// read this time ends the start at once with the file and the reason, before anything is
// written; the next start, with the error gone, is as it would have been.
TEST(HostileFilesE2e, AStartWhoseShippedTextsCannotBeReadIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        const char* file;
        int error;
        int times;
        const char* reason;
        bool firstRun;  // on an empty data folder, else on a first day played to its morning
    };
    const Case cases[] = {
        {"the service settings closed to this user", "settings.json", EACCES, 0, "Permission denied", false},
        {"one open of a localization table meeting too many open files", "common.json", EMFILE, 1,
         "Too many open files", false},
        {"an I/O error at the dialog texts of a first run", "dialog.json", EIO, 0, "Input/output error", true},
    };
    TempDir played;
    PlayFirstDay(played.path());
    if (HasFatalFailure()) return;
    const nlohmann::json resumed = Resumed(played.path());
    if (HasFatalFailure()) return;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        const fs::path dir = data.path();
        if (!c.firstRun)
            fs::copy(played.path(), dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const auto before = Files(dir, false);
        RunOptions options;
        options.dataDir = data.path();
        options.timeoutSeconds = 60;
        options.wrapper = FailingOpens(c.file, c.error, c.times);
        auto run = RunScriptText("wait 1\nstate\n", {}, options);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.states.empty()) << "no game";
        const std::string said = "fenwatch: Cannot read the resource \"";
        const auto at = run.err.find(said);
        ASSERT_NE(at, std::string::npos) << run.err.substr(0, 4000);
        const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
        EXPECT_NE(line.find(std::string("/") + c.file + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        if (!c.firstRun) {
            EXPECT_EQ(Files(dir, false), before) << "nothing written, moved or removed";
            ExpectResumed(dir, resumed);
            continue;
        }
        options.wrapper.clear();
        auto next = RunScriptText("wait 1\nstate\n", {}, options);
        ASSERT_EQ(next.states.size(), 1u) << next.err.substr(0, 4000);
        EXPECT_EQ(next.states[0]["isFirstRun"], true);
        EXPECT_EQ(next.states[0]["errors"]["open"], false);
    }
}
