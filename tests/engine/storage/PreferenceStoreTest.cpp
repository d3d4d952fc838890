#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "support/StoreDamage.h"
#include "support/Unwritable.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PreferenceEntry;
using engine::PreferenceStore;
using engine::PreferenceType;

namespace {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-prefs-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The files of a folder, leaving out the log files SQLite keeps beside an open database.
std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A failed ASSERT returns from this helper only, not from the test that called it, and the helper
// has to return void for it to compile.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST(PreferenceStore, ValuesRoundTripPerType) {
    // SQLite takes this name as a private database in memory, so the test leaves no file behind.
    PreferenceStore s(":memory:");
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct IntCase {
        const char* key;
        int value;
    };
    for (IntCase c : {IntCase{"zero", 0},
                      {"neg", -7},
                      {"max", std::numeric_limits<int>::max()},
                      {"min", std::numeric_limits<int>::min()}}) {
        // The default of 99 used below differs from the four values, so a lost write cannot pass
        // as a stored one.
        s.SetInt(c.key, c.value);
        EXPECT_EQ(s.GetInt(c.key, 99), c.value) << c.key;
    }
    // A float widened to double and narrowed again keeps its value, so exact equality can be asked
    // for, even for the smallest denormal.
    for (float f : {0.1f, -80.5f, 1e-30f, tiny, 3.4e38f}) {
        s.SetFloat("f", f);
        EXPECT_EQ(s.GetFloat("f", 99), f);
    }
    // The text with a zero byte needs its length, 3 + 1 + 6 = 10; without it the string would end
    // after "nul".
    for (std::string text : {std::string(""), std::string("plain"), std::string("quote ' \" ; DROP TABLE prefs; --"),
                             std::string("nul\0inside", 10), std::string("Лес и костёр")}) {
        s.SetString("s", text);
        EXPECT_EQ(s.GetString("s", "default"), text);
    }
    // A key is any text, including ones that look like SQL.
    s.SetInt("k'); DELETE FROM prefs; --", 5);
    EXPECT_EQ(s.GetInt("k'); DELETE FROM prefs; --"), 5);
    // An entry written earlier is still there, so the key that looks like a DELETE statement was
    // not run as one.
    EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int>::max());
    s.SetInt("", 3);
    EXPECT_EQ(s.GetInt(""), 3);
}

TEST(PreferenceStore, AbsentKeysAndOtherTypesGiveTheDefault) {
    PreferenceStore s(":memory:");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 4), 4);
    EXPECT_EQ(s.GetFloat("a", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("a", "d"), "d");
    EXPECT_FALSE(s.HasKey("a")) << "reading stores nothing";

    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> write;
        int expectInt;
        float expectFloat;
        std::string expectString;
    };
    const Case cases[] = {
        {"int", [](PreferenceStore& p) { p.SetInt("k", 1); }, 1, -1.0f, "x"},
        {"float", [](PreferenceStore& p) { p.SetFloat("k", 1.0f); }, -1, 1.0f, "x"},
        {"string", [](PreferenceStore& p) { p.SetString("k", "1"); }, -1, -1.0f, "1"},
    };
    // The cases share one store and one key, so each one also checks the change from the type
    // before it. Reading as another type does not convert: the int 1 read as a float gives the
    // default -1.0.
    for (const auto& c : cases) {
        // Each write replaces the previous type of the key.
        c.write(s);
        EXPECT_TRUE(s.HasKey("k")) << c.name;
        EXPECT_EQ(s.GetInt("k", -1), c.expectInt) << c.name;
        EXPECT_EQ(s.GetFloat("k", -1.0f), c.expectFloat) << c.name;
        EXPECT_EQ(s.GetString("k", "x"), c.expectString) << c.name;
        // A change of type must replace the entry, not add a second one under the same key.
        ASSERT_EQ(s.Entries().size(), 1u) << c.name;
    }
}

TEST(PreferenceStore, DeleteKeyDeleteAllAndEntries) {
    PreferenceStore s(":memory:");
    s.SetString("b", "text");
    s.SetFloat("c", 0.25f);
    s.SetInt("a", 7);
    // Written in the order b, c, a but expected as a, b, c, so entries come sorted by key. The
    // fields that do not belong to an entry's type stay zero or empty.
    EXPECT_EQ(s.Entries(), (std::vector<PreferenceEntry>{{"a", PreferenceType::Int, 7, 0, ""},
                                                         {"b", PreferenceType::String, 0, 0, "text"},
                                                         {"c", PreferenceType::Float, 0, 0.25f, ""}}));
    s.DeleteKey("b");
    // Deleting an absent key is not an error.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetString("b", "gone"), "gone");
    EXPECT_TRUE(s.HasKey("a"));
    s.DeleteAll();
    EXPECT_TRUE(s.Entries().empty());
    EXPECT_FALSE(s.HasKey("a"));
    s.SetInt("a", 1);  // usable after clearing
    EXPECT_EQ(s.GetInt("a"), 1);
}

TEST(PreferenceStore, BatchCommitsTogetherOrNotAtAll) {
    PreferenceStore s(":memory:");
    s.SetInt("a", 1);
    s.Batch([&] {
        s.SetInt("a", 2);
        s.Batch([&] { s.SetString("b", "inner"); });  // nested: part of the outer one
        s.DeleteKey("missing");
        EXPECT_EQ(s.GetInt("a"), 2) << "reads inside see the batch";
    });
    EXPECT_EQ(s.GetInt("a"), 2);
    EXPECT_EQ(s.GetString("b"), "inner");

    // The exception must reach the caller, and all three changes must be undone: "a" goes back
    // from 3 to 2, "b" returns and "c" was never stored.
    EXPECT_THROW(s.Batch([&] {
        s.SetInt("a", 3);
        s.DeleteKey("b");
        s.SetFloat("c", 1.0f);
        throw std::runtime_error("halfway");
    }),
                 std::runtime_error);
    EXPECT_EQ(s.GetInt("a"), 2);
    EXPECT_EQ(s.GetString("b"), "inner");
    EXPECT_FALSE(s.HasKey("c"));
    s.SetInt("after", 1);  // single writes work again
    EXPECT_EQ(s.GetInt("after"), 1);
}

TEST(PreferenceStore, ValuesPersistAcrossReopen) {
    TempDir dir;
    auto file = dir.path / "prefs.sqlite3";
    {
        // The inner block destroys this store, which closes the database before the second one
        // opens the same file.
        PreferenceStore s(file.string());
        EXPECT_TRUE(s.persistent());
        s.SetInt("CurrentDay", 3);
        s.SetFloat("_dayLenght", 80.0f);
        s.SetString("lang", "en");
        s.SetInt("gone", 1);
        s.DeleteKey("gone");
    }
    PreferenceStore s(file.string());
    // An empty path means that the existing file was accepted and not replaced.
    EXPECT_EQ(s.movedAsidePath(), "");
    EXPECT_EQ(s.GetInt("CurrentDay"), 3);
    EXPECT_EQ(s.GetFloat("_dayLenght"), 80.0f);
    EXPECT_EQ(s.GetString("lang"), "en");
    EXPECT_FALSE(s.HasKey("gone"));
}

// A store that cannot be written is read whole into memory: the game plays on with its values,
// every write succeeds for the run, the file stays as it was, and the one report says why.
TEST(PreferenceStore, UnwritableFilePlaysOnFromAMemoryCopy) {
    for (bool walFile : {true, false}) {
        SCOPED_TRACE(walFile ? "write-ahead log" : "rollback journal");
        TempDir dir;
        auto file = dir.path / "prefs.sqlite3";
        {
            PreferenceStore s(file.string());
            s.SetInt("CurrentDay", 3);
            s.SetString("lang", "de");
        }
        // The journal mode is recorded in the database file itself, so switching it here decides
        // how the read-only file has to be opened later.
        if (!walFile) {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        // Read after the switch above, which changes the file's header, and before the file is
        // locked.
        const std::string before = ReadAll(file);
        // Declared between the folder and the store: the store closes while the file is still
        // locked, and the lock is released before the folder is deleted.
        Unwritable lock(file.string());
        // The skip returns from the whole test, so the other journal mode is not tried either.
        if (!lock.ok()) GTEST_SKIP() << "cannot make a file unwritable here";
        engine::Debug::ClearEntries();

        PreferenceStore s(file.string());
        EXPECT_FALSE(s.persistent());
        EXPECT_NE(s.problem().find("read-only"), std::string::npos) << s.problem();
        EXPECT_EQ(s.GetInt("CurrentDay"), 3);
        EXPECT_EQ(s.GetString("lang"), "de");
        // Many writes, so that an error logged per write would push the count below far over the
        // single one expected.
        for (int i = 0; i < 100; ++i) s.SetInt("Current15", i);
        s.Batch([&] { s.SetInt("CurrentDay", 4); });
        EXPECT_EQ(s.GetInt("CurrentDay"), 4);
        EXPECT_EQ(s.GetInt("Current15"), 99);
        int errors = 0;
        for (const auto& e : engine::Debug::Entries()) errors += e.type == engine::LogType::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(ReadAll(file) == before) << "the file is left as it was";
    }
}

// A bad file is kept under a new name, with its content intact, and a fresh store takes its place,
// holding what could be read back of it unchanged.
TEST(PreferenceStore, UnreadableFileIsMovedAsideAndAFreshStoreIsUsed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool partly = false;  // some of its values are read back
    };
    const Case cases[] = {
        {"garbage",
         [](const fs::path& f) {
             std::ofstream(f, std::ios::binary) << "this is not a database\n" << std::string(5000, 'x');
         }},
        {"another application's database",
         [](const fs::path& f) { RunSql(f, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
        {"prefs table of another shape",
         [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"); }},
        {"truncated store",
         [](const fs::path& f) {
             {
                 PreferenceStore s(f.string());
                 for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'v'));
             }
             fs::resize_file(f, fs::file_size(f) / 2);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = dir.path / "prefs.sqlite3";
        c.make(file);
        const std::string before = ReadAll(file);
        engine::Debug::ClearEntries();

        PreferenceStore s(file.string());
        EXPECT_TRUE(s.persistent());
        ASSERT_NE(s.movedAsidePath(), "");
        EXPECT_EQ(fs::path(s.movedAsidePath()).parent_path(), dir.path);
        EXPECT_EQ(fs::path(s.movedAsidePath()).filename().string().rfind("prefs.sqlite3.corrupt-", 0), 0u);
        EXPECT_TRUE(ReadAll(s.movedAsidePath()) == before) << "the old file is kept as it was";
        EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Error, s.movedAsidePath()));
        EXPECT_NE(s.openReport().find(s.movedAsidePath()), std::string::npos) << s.openReport();
        const auto kept = s.Entries();
        EXPECT_EQ(kept.empty(), !c.partly);
        for (const auto& e : kept) EXPECT_EQ(e.stringValue, std::string(200, 'v')) << e.key;
        s.SetInt("fresh", 1);
        EXPECT_EQ(PreferenceStore(file.string()).GetInt("fresh"), 1) << "the fresh store is a real file";
        EXPECT_EQ(FilesIn(dir.path).size(), 2u);
    }
}

TEST(PreferenceStore, SecondBadFileInTheSameSecondGetsItsOwnName) {
    TempDir dir;
    auto file = dir.path / "p.db";
    std::string first, second;
    std::ofstream(file) << "bad one";
    // The temporary store is closed at the end of this statement, so the fresh file it made can be
    // removed and a second bad one put in its place.
    first = PreferenceStore(file.string()).movedAsidePath();
    fs::remove(file);
    std::ofstream(file) << "bad two";
    second = PreferenceStore(file.string()).movedAsidePath();
    ASSERT_NE(first, "");
    ASSERT_NE(second, "");
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadAll(first), "bad one");
    EXPECT_EQ(ReadAll(second), "bad two");
}

TEST(PreferenceStore, PathThatCannotBeOpenedIsLeftAloneAndMemoryIsUsed) {
    TempDir dir;
    auto parent = dir.path / "prefs";
    std::ofstream(parent) << "not a folder";  // a file where the store's folder should be
    auto blocked = parent / "prefs.sqlite3";
    engine::Debug::ClearEntries();
    PreferenceStore s(blocked.string());
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(s.movedAsidePath(), "");
    EXPECT_EQ(ReadAll(parent), "not a folder");
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Error, "in memory"));
    s.SetInt("x", 2);
    EXPECT_EQ(s.GetInt("x"), 2);
}

namespace {

// Runs body in a child process and returns its exit code (-1 when it did not exit on its own).
int InChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        int code = 100;
        try {
            code = body();
        } catch (const std::exception& e) {
            fprintf(stderr, "child: %s\n", e.what());
        }
        _exit(code);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The disk refuses every write of this process while the limit is 0; raising it gives room again.
void LimitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes == RLIM_INFINITY ? limit.rlim_max : bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace

namespace {

// The store every damage case starts from, as written by the store itself.
const std::vector<PreferenceEntry> kSaved{{"CurrentDay", PreferenceType::Int, 3, 0, ""},
                                          {"LastSavedDay", PreferenceType::Int, 2, 0, ""},
                                          {"_dayLenght", PreferenceType::Float, 0, 80.0f, ""},
                                          {"lang", PreferenceType::String, 0, 0, "deutsch"},
                                          {"note", PreferenceType::String, 0, 0, "the quick brown fox"}};

void WriteSaved(const fs::path& file) {
    PreferenceStore s(file.string());
    for (const auto& e : kSaved) switch (e.type) {
            case PreferenceType::Int: s.SetInt(e.key, e.intValue); break;
            case PreferenceType::Float: s.SetFloat(e.key, e.floatValue); break;
            case PreferenceType::String: s.SetString(e.key, e.stringValue); break;
        }
}

std::vector<std::string> Keys(const std::vector<PreferenceEntry>& entries) {
    std::vector<std::string> keys;
    for (const auto& e : entries) keys.push_back(e.key);
    return keys;
}

}  // namespace

// One changed byte anywhere in the store is found as it opens, though SQLite may read the file
// without complaint: the file is moved aside, every value that passes its check is kept exactly,
// the values that do not are named, and the fresh store opens clean the next time.
TEST(PreferenceStore, DamageIsFoundAtOpenAndWhatPassesItsCheckIsKept) {
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> damage;
        std::vector<std::string> lost;
    };
    const Case cases[] = {
        {"a value", [](const std::string& f) { return FlipByteAfter(f, "the quick"); }, {"note"}},
        {"a value's check", [](const std::string& f) { return FlipByteAfter(f, "the quick brown fox"); }, {"note"}},
        {"an int value", [](const std::string& f) { return FlipByteAfter(f, "CurrentDay"); }, {"CurrentDay"}},
        {"the file's name in its header", [](const std::string& f) { return FlipByte(f, 0); }, {}},
        {"the page size in its header", [](const std::string& f) { return FlipByte(f, 16); }, {}},
        {"the file format in its header", [](const std::string& f) { return FlipByte(f, 18); }, {}},
        {"the schema", [](const std::string& f) { return FlipByteAfter(f, "CREATE TABLE prefs(key"); }, {}},
        {"the table's page", [](const std::string& f) { return FlipByte(f, 4096); }, Keys(kSaved)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path / "prefs.sqlite3";
        WriteSaved(file);
        ASSERT_TRUE(c.damage(file.string()));
        engine::Debug::ClearEntries();
        {
            PreferenceStore s(file.string());
            EXPECT_TRUE(s.persistent());
            ASSERT_NE(s.movedAsidePath(), "") << "the damage is not taken silently";
            EXPECT_NE(s.openReport().find("is unreadable"), std::string::npos) << s.openReport();
            EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Error, s.movedAsidePath()));
            auto lost = s.lostKeys();
            std::sort(lost.begin(), lost.end());
            EXPECT_EQ(lost, c.lost);
            std::vector<PreferenceEntry> kept;
            for (const auto& e : kSaved)
                if (std::find(c.lost.begin(), c.lost.end(), e.key) == c.lost.end()) kept.push_back(e);
            EXPECT_EQ(s.Entries(), kept);
            for (const auto& key : c.lost)
                EXPECT_NE(s.openReport().find(key), std::string::npos) << "the report names " << key;
        }
        PreferenceStore again(file.string());
        EXPECT_EQ(again.openReport(), "");
        EXPECT_EQ(again.movedAsidePath(), "");
    }
}

// A start killed while it replaces a damaged store loses nothing of what could be read back: the
// next start finds the damage again and keeps the same values.
TEST(PreferenceStore, AStartKilledWhileItReplacesADamagedStoreLosesNothing) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.sqlite3";
    WriteSaved(file);
    ASSERT_TRUE(FlipByteAfter(file.string(), "the quick"));
    const int code = InChild([&] {
        PreferenceStore::SetRecoveryObserver([] { kill(getpid(), SIGKILL); });
        PreferenceStore s(file.string());
        return 0;
    });
    ASSERT_EQ(code, -1) << "killed in the replacement";
    PreferenceStore s(file.string());
    EXPECT_NE(s.movedAsidePath(), "");
    EXPECT_EQ(s.lostKeys(), std::vector<std::string>{"note"});
    std::vector<PreferenceEntry> kept(kSaved.begin(), kSaved.end() - 1);
    EXPECT_EQ(s.Entries(), kept);
}

// A store written before its rows carried check values is read as it is, gets them, and is then
// checked like any other.
TEST(PreferenceStore, StoreWithoutCheckValuesIsReadAndGetsThem) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.sqlite3";
    RunSql(file,
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value); PRAGMA user_version=1; "
           "PRAGMA journal_mode=WAL; INSERT INTO prefs VALUES('CurrentDay', 0, 3), ('lang', 2, 'deutsch'), "
           "('_dayLenght', 1, 80.0);");
    {
        PreferenceStore s(file.string());
        EXPECT_EQ(s.openReport(), "");
        EXPECT_EQ(s.GetInt("CurrentDay"), 3);
        EXPECT_EQ(s.GetString("lang"), "deutsch");
        EXPECT_EQ(s.GetFloat("_dayLenght"), 80.0f);
        s.SetInt("CurrentDay", 4);
    }
    ASSERT_TRUE(FlipByteAfter(file.string(), "deutsc"));
    PreferenceStore s(file.string());
    EXPECT_NE(s.movedAsidePath(), "");
    EXPECT_EQ(s.lostKeys(), std::vector<std::string>{"lang"});
    EXPECT_EQ(s.GetInt("CurrentDay"), 4);
    EXPECT_EQ(s.GetFloat("_dayLenght"), 80.0f);
}

// A file too short to hold a page is not taken as a new store (SQLite would, and overwrite it);
// an empty one is, and says so.
TEST(PreferenceStore, ShortFilesAreDamageAndAnEmptyOneIsSaidToBe) {
    for (std::size_t size : {0u, 1u, 100u, 511u}) {
        SCOPED_TRACE(size);
        TempDir dir;
        const fs::path file = dir.path / "prefs.sqlite3";
        std::ofstream(file, std::ios::binary) << std::string(size, 'S');
        PreferenceStore s(file.string());
        EXPECT_TRUE(s.persistent());
        EXPECT_EQ(s.foundEmpty(), size == 0);
        EXPECT_EQ(s.movedAsidePath().empty(), size == 0);
        if (size > 0) {
            EXPECT_NE(s.openReport().find("only " + std::to_string(size) + " byte"), std::string::npos)
                << s.openReport();
            EXPECT_EQ(ReadAll(s.movedAsidePath()), std::string(size, 'S'));
        }
    }
}

// A FIFO or a folder as the store or where SQLite keeps a file beside it would block the start
// for good or refuse every write: it is moved aside, the start goes on with the store's values on
// the file, and the next start is clean.
TEST(PreferenceStore, FilesBesideTheStoreThatAreNotFilesAreMovedAside) {
    for (const char* suffix : {"-journal", "-wal", "-shm", ""}) {
        for (bool fifo : {true, false}) {
            const std::string name = std::string("prefs.sqlite3") + suffix;
            SCOPED_TRACE(name + (fifo ? " as a FIFO" : " as a folder"));
            TempDir dir;
            const fs::path file = dir.path / "prefs.sqlite3";
            PreferenceStore(file.string()).SetInt("CurrentDay", 3);
            const fs::path hostile = dir.path / name;
            fs::remove(hostile);
            if (fifo) {
                ASSERT_EQ(mkfifo(hostile.c_str(), 0644), 0);
            } else {
                fs::create_directory(hostile);
            }
            const int code = InChild([&] {
                alarm(20);  // a start that blocks fails instead of hanging the test
                PreferenceStore s(file.string());
                if (!s.persistent()) return 10;
                if (s.openReport().find("not a regular file") == std::string::npos) return 11;
                if (*suffix && s.GetInt("CurrentDay") != 3) return 12;
                s.SetInt("after", 1);
                return 0;
            });
            EXPECT_EQ(code, 0) << "-1: blocked, 10: in memory, 11: not reported, 12: values lost";
            bool moved = false;
            for (auto& e : fs::directory_iterator(dir.path))
                moved |= e.path().filename().string().rfind(name + ".unreadable-", 0) == 0;
            EXPECT_TRUE(moved);
            if (!moved) fs::remove_all(hostile);  // the check below must not block on it
            PreferenceStore again(file.string());
            EXPECT_EQ(again.openReport(), "");
            EXPECT_EQ(again.GetInt("after"), 1);
        }
    }
}

// A store the disk refuses as it opens (no room for the files SQLite keeps beside it) is read into
// memory whole and played on; once the disk has room a write saves every value it holds, unless
// the run was told to write nothing back.
TEST(PreferenceStore, StoreRefusedAtOpenIsSavedOnceTheDiskHasRoom) {
    enum class Then { roomComes, staysFull, stopsWriting };
    for (Then then : {Then::roomComes, Then::staysFull, Then::stopsWriting}) {
        SCOPED_TRACE(static_cast<int>(then));
        const bool saved = then == Then::roomComes;
        TempDir dir;
        const std::string file = (dir.path / "prefs.sqlite3").string();
        {
            PreferenceStore seed(file);
            seed.SetInt("CurrentDay", 3);
            seed.SetString("lang", "de");
        }
        ASSERT_FALSE(fs::exists(file + "-wal")) << "a clean close leaves no log";
        const int code = InChild([&] {
            LimitFileSize(0);
            PreferenceStore s(file);
            if (s.persistent() || !s.holdingWrites()) return 10;
            if (s.problem().find("cannot be written") == std::string::npos) return 11;
            if (s.GetInt("CurrentDay") != 3 || s.GetString("lang") != "de") return 12;
            s.SetRetryInterval(std::chrono::milliseconds(0));
            s.Batch([&] { s.SetInt("CurrentDay", 4); });
            s.SetInt("Current15", 7);
            if (s.persistent()) return 13;
            if (then == Then::staysFull) return 0;
            if (then == Then::stopsWriting) s.StopWriting("a saved game could not be read");
            LimitFileSize(RLIM_INFINITY);
            s.SetInt("after", 1);
            return s.persistent() == saved && s.holdingWrites() == false ? 0 : 14;
        });
        EXPECT_EQ(code, 0) << "10: not held, 11: not reported, 12: values lost, 13: saved on a full disk, "
                              "14: not saved once the disk has room, or saved after all";
        PreferenceStore s(file);
        EXPECT_EQ(s.openReport(), "");
        EXPECT_EQ(s.GetString("lang"), "de");
        EXPECT_EQ(s.GetInt("CurrentDay"), saved ? 4 : 3);
        EXPECT_EQ(s.GetInt("Current15", -1), saved ? 7 : -1);
        EXPECT_EQ(s.HasKey("after"), saved);
    }
}

// A write the disk refuses is neither lost nor thrown at the game: the store plays on from memory,
// says so once, and saves everything it holds when the disk has room again.
TEST(PreferenceStore, RefusedWritesAreHeldInMemoryAndSavedWhenTheDiskHasRoom) {
    TempDir dir;
    const std::string file = (dir.path / "prefs.sqlite3").string();
    {
        PreferenceStore seed(file);
        seed.SetInt("CurrentDay", 3);
        seed.SetInt("deleted", 1);
        seed.SetString("lang", "de");
    }
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> firstRefused;
        const char* refused;  // the step the file refused, as logged
    };
    const Case cases[] = {
        {"single write", [](PreferenceStore& s) { s.SetString("big", std::string(100000, 'x')); }, "saving a string"},
        {"batch refused at a write",
         [](PreferenceStore& s) {
             s.Batch([&] {
                 s.SetInt("CurrentDay", 4);
                 // Larger than the page cache: written out before the commit.
                 s.SetString("big", std::string(4 << 20, 'x'));
                 EXPECT_EQ(s.GetInt("CurrentDay"), 4) << "the batch goes on where it was";
             });
         },
         "saving a string"},
        {"batch refused at its commit",
         [](PreferenceStore& s) {
             s.Batch([&] {
                 s.SetInt("CurrentDay", 4);
                 s.SetString("big", "x");
             });
         },
         "saving a batch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copy = (dir.path / "case.sqlite3").string();
        // The child saves in the end (1), or ends with the disk still full (2), or is killed (3).
        for (int ending : {1, 2, 3}) {
            SCOPED_TRACE(ending);
            fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
            int code = InChild([&] {
                PreferenceStore s(copy);
                int reports = 0;
                std::string reported;
                s.SetProblemObserver([&](const std::string& problem) {
                    ++reports;
                    reported = problem;
                    s.SetString("_Errors_LastError", problem);  // the report may write to the store
                });
                s.SetRetryInterval(std::chrono::milliseconds(0));
                LimitFileSize(0);
                engine::Debug::ClearEntries();
                c.firstRefused(s);
                if (s.persistent() || !s.holdingWrites()) return 10;
                if (!engine::Debug::Contains(engine::LogType::Error, std::string(c.refused) + " failed")) return 17;
                if (reports != 1 || reported.find("cannot save") == std::string::npos) return 11;
                s.Batch([&] { s.SetInt("Current15", 7); });
                s.DeleteKey("deleted");
                for (int i = 0; i < 20; ++i) s.SetFloat("f", static_cast<float>(i));
                if (reports != 1) return 12;
                if (s.RetrySaving()) return 13;
                if (s.GetInt("CurrentDay") != 4 && std::string(c.name) != "single write") return 14;
                if (s.GetInt("Current15") != 7 || s.HasKey("deleted") || s.GetString("lang") != "de") return 15;
                if (ending == 3) kill(getpid(), SIGKILL);
                if (ending == 2) return 0;
                LimitFileSize(RLIM_INFINITY);
                s.SetInt("after", 1);  // the next write finds room and saves everything
                return s.persistent() && !s.holdingWrites() && s.problem().empty() ? 0 : 16;
            });
            if (ending == 3) {
                EXPECT_EQ(code, -1);
            } else {
                EXPECT_EQ(code, 0);
            }
            engine::Debug::ClearEntries();
            PreferenceStore s(copy);
            EXPECT_TRUE(s.persistent()) << "a clean next start";
            EXPECT_EQ(s.movedAsidePath(), "");
            EXPECT_EQ(s.GetString("lang"), "de");
            if (ending == 1) {
                EXPECT_EQ(s.GetInt("Current15"), 7);
                EXPECT_EQ(s.GetFloat("f"), 19.0f);
                EXPECT_FALSE(s.HasKey("deleted"));
                EXPECT_EQ(s.GetInt("after"), 1);
                EXPECT_EQ(s.GetString("big").empty(), false);
                EXPECT_NE(s.GetString("_Errors_LastError").find("cannot save"), std::string::npos);
            } else {
                // The file holds its last commit before the disk filled, whole.
                EXPECT_EQ(s.GetInt("CurrentDay"), 3);
                EXPECT_TRUE(s.HasKey("deleted"));
                EXPECT_FALSE(s.HasKey("Current15"));
            }
            EXPECT_FALSE(engine::Debug::Contains(engine::LogType::Error, "Preferences"));
        }
    }
}

// Makes a folder read-only for the calling process: a read-only bind mount in a mount namespace of
// its own for root (whom mode bits do not stop), the mode bits otherwise (of its files too when
// asked, as on a read-only mount). False when neither works.
bool MakeFolderReadOnly(const fs::path& dir, bool files) {
    if (geteuid() != 0) {
        if (files)
            for (auto& e : fs::directory_iterator(dir)) chmod(e.path().c_str(), 0444);
        return chmod(dir.c_str(), 0555) == 0;
    }
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// A store in a folder that cannot be written (SQLite cannot make the files it keeps beside the
// database) is still the player's: its values are played on from memory, with the report.
TEST(PreferenceStore, StoreInAReadOnlyFolderPlaysOnWithItsValues) {
    struct Case {
        const char* name;
        bool killed;    // the last run was killed, leaving its log beside the file
        bool rollback;  // a store with a rollback journal instead of a write-ahead log
    };
    for (Case c : {Case{"closed cleanly", false, false}, Case{"log left by a kill", true, false},
                   Case{"rollback journal", false, true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path / "prefs.sqlite3";
        {
            PreferenceStore s(file.string());
            s.SetInt("CurrentDay", 3);
            s.SetString("lang", "de");
        }
        if (c.rollback) RunSql(file, "PRAGMA journal_mode=DELETE;");
        if (c.killed) {
            ASSERT_EQ(InChild([&] {
                          PreferenceStore s(file.string());
                          s.SetInt("CurrentDay", 5);
                          kill(getpid(), SIGKILL);
                          return 0;
                      }),
                      -1);
            ASSERT_TRUE(fs::exists(file.string() + "-wal"));
        }
        const std::string before = ReadAll(file);
        const int expectDay = c.killed ? 5 : 3;
        int code = InChild([&] {
            // A log beside a file that can still be written would simply be used.
            if (!MakeFolderReadOnly(dir.path, c.killed)) return 50;
            int reports = 0;
            PreferenceStore s(file.string());
            s.SetProblemObserver([&](const std::string&) { ++reports; });
            const bool reported = !s.persistent() || (s.SetInt("x", 1), reports == 1);
            if (!reported) return 10;
            if (s.GetInt("CurrentDay") != expectDay || s.GetString("lang") != "de") return 11;
            s.Batch([&] { s.SetInt("CurrentDay", 9); });
            return s.GetInt("CurrentDay") == 9 ? 0 : 12;
        });
        chmod(dir.path.c_str(), 0755);
        if (code == 50) GTEST_SKIP() << "cannot make a folder read-only here";
        EXPECT_EQ(code, 0) << "10: not reported, 11: values lost, 12: no play from memory";
        EXPECT_TRUE(ReadAll(file) == before) << "the file is left as it was";
        EXPECT_EQ(PreferenceStore(file.string()).GetInt("CurrentDay"), expectDay);
    }
}

// Another process holding the store's write lock: the start waits a bounded time, then plays on
// from memory with the report, and the held values reach the file once the lock is gone.
TEST(PreferenceStore, WriteLockedStoreIsReportedAndSavedOnceFree) {
    TempDir dir;
    const std::string file = (dir.path / "prefs.sqlite3").string();
    PreferenceStore(file).SetInt("CurrentDay", 3);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs(key, type, value) VALUES('theirs', 0, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        PreferenceStore s(file);
        int reports = 0;
        s.SetProblemObserver([&](const std::string& problem) {
            ++reports;
            EXPECT_NE(problem.find("locked"), std::string::npos) << problem;
        });
        s.SetRetryInterval(std::chrono::milliseconds(0));
        EXPECT_EQ(s.GetInt("CurrentDay"), 3) << "a locked store is still read";
        auto start = std::chrono::steady_clock::now();
        s.SetInt("isFirstRun", 0);
        s.SetInt("CurrentDay", 4);
        s.SetString("_Errors_LastError", "x");
        auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_LT(waited, std::chrono::seconds(3)) << "one wait for the lock, not one per write";
        EXPECT_EQ(reports, 1);
        EXPECT_TRUE(s.holdingWrites());
        EXPECT_EQ(s.GetInt("CurrentDay"), 4);
        sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
        EXPECT_TRUE(s.RetrySaving());
        EXPECT_TRUE(s.persistent());
    }
    sqlite3_close(other);
    PreferenceStore s(file);
    EXPECT_EQ(s.GetInt("CurrentDay"), 4);
    EXPECT_TRUE(s.HasKey("isFirstRun"));
    EXPECT_FALSE(s.HasKey("theirs"));
}

// Many small commits keep the write-ahead log near its limit instead of letting it reach megabytes.
TEST(PreferenceStore, WriteAheadLogStaysSmall) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.sqlite3";
    PreferenceStore s(file.string());
    std::uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        s.SetInt("Current15", i);
        s.SetString("key" + std::to_string(i % 50), std::string(300, 'v'));
        std::error_code ec;
        largest = std::max(largest, fs::file_size(file.string() + "-wal", ec));
    }
    EXPECT_LT(largest, 1024u * 1024u) << "the log grew to " << largest << " bytes";
    EXPECT_EQ(PreferenceStore(file.string()).GetInt("Current15"), 2999);
}

// Opening a second file switches every static call over to it. The value 1 in "a" is out of sight
// while "b" is open and is there again once "a" is reopened.
TEST(PlayerPrefs, StaticsGoToTheStoreOpenedLast) {
    TempDir dir;
    auto a = (dir.path / "a.db").string(), b = (dir.path / "b.db").string();
    PlayerPrefs::Open(a);
    PlayerPrefs::SetInt("which", 1);
    PlayerPrefs::Open(b);
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("which"));
    PlayerPrefs::SetString("which", "b");
    PlayerPrefs::SetFloat("f", 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("which"), "b");
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(PlayerPrefs::Entries().size(), 2u);
    PlayerPrefs::DeleteKey("f");
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    PlayerPrefs::Open(a);
    EXPECT_EQ(PlayerPrefs::GetInt("which"), 1);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("which"));
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // DeleteAll ran while "a" was open, so the entry in "b" must have survived it.
    EXPECT_EQ(PreferenceStore(b).GetString("which"), "b");
}

// Each write must be on disk when the call returns: a child writes, kills itself at once,
// and the parent finds every value.
TEST(PlayerPrefs, WritesSurviveAKilledProcess) {
    TempDir dir;
    const std::string file = (dir.path / "prefs.sqlite3").string();
    {
        // The seeding store is closed before the fork, and its two keys let the child overwrite
        // one value and delete another that are already in the file.
        PreferenceStore seed(file);
        seed.SetInt("overwritten", 1);
        seed.SetInt("deleted", 1);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(file);
        PlayerPrefs::SetInt("CurrentDay", 12);
        PlayerPrefs::SetFloat("_dayLenght", 79.5f);
        PlayerPrefs::SetString("lang", "de");
        PlayerPrefs::SetInt("overwritten", 2);
        PlayerPrefs::DeleteKey("deleted");
        PlayerPrefs::Batch([] {
            PlayerPrefs::SetInt("batch1", 1);
            PlayerPrefs::SetInt("batch2", 2);
        });
        // SIGKILL cannot be caught, so no destructor, Close or exit handler gets a chance to
        // finish a pending write.
        kill(getpid(), SIGKILL);
        _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    PreferenceStore s(file);
    // Whatever log files the killed child left beside the database must be picked up, not taken as
    // damage.
    EXPECT_EQ(s.movedAsidePath(), "");
    EXPECT_EQ(s.GetInt("CurrentDay"), 12);
    EXPECT_EQ(s.GetFloat("_dayLenght"), 79.5f);
    EXPECT_EQ(s.GetString("lang"), "de");
    EXPECT_EQ(s.GetInt("overwritten"), 2);
    EXPECT_FALSE(s.HasKey("deleted"));
    EXPECT_EQ(s.GetInt("batch1") + s.GetInt("batch2"), 3);
}
