/*
 * Checks where the program finds its data folder, preferences file and assets, and how text
 * resources load from the assets folder. AppPaths holds its settings in static state shared by the
 * whole process, so the tests declare an EnvGuard, whose destructor restores the environment and
 * then calls Reset. File tests build their fixtures in a TempDir and point AppPaths at it through
 * an environment variable, Configure or SetAssetsPath before making the call under test. Where
 * both helpers are used, TempDir is declared first, so the paths are reset before the folder is
 * deleted.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/storage/AppPaths.h"
#include "engine/storage/Resources.h"

namespace fs = std::filesystem;
using engine::AppPaths;
using engine::Resources;

namespace {

// Sets environment variables for one test and puts them back afterwards.
class EnvGuard {
public:
    // A null value removes the variable. The old value is copied before the change, because the
    // pointer from getenv may not outlive a setenv of the same name.
    void Set(const char* name, const char* value) {
        const char* old = getenv(name);
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        // Undone newest first, so a name set twice ends with the value it had before the first
        // Set.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
        // Needed even in tests that set no variable: a Configure or SetAssetsPath call would
        // otherwise carry over into the next test.
        AppPaths::Reset();
    }

private:
    // nullopt records that the variable was unset, which is not the same as set to an empty text.
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

struct TempDir {
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-paths-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so the template has to be a
        // writable string.
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of a destructor, which
        // would end the test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

}  // namespace

TEST(AppPaths, DataFolderFollowsXdgHomeOrOverride) {
    TempDir tmp;
    struct Case {
        const char* name;
        std::optional<std::string> xdg;  // nullopt: unset
        std::string overrideDir;
        fs::path expected;
    };
    // An override is used as given, without "fenwatch" added: ".../mine/deep/" comes back as
    // ".../mine/deep", and both of its levels have to be created.
    const Case cases[] = {
        {"xdg", (tmp.path / "xdg").string(), "", tmp.path / "xdg" / "fenwatch"},
        {"no xdg", std::nullopt, "", tmp.path / "home" / ".local" / "share" / "fenwatch"},
        {"relative xdg is ignored", "relative/dir", "", tmp.path / "home" / ".local" / "share" / "fenwatch"},
        {"override wins", (tmp.path / "xdg").string(), (tmp.path / "mine" / "deep/").string(),
         tmp.path / "mine" / "deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each case starts from restored variables and reset
        // paths.
        EnvGuard env;
        env.Set("HOME", (tmp.path / "home").c_str());
        env.Set("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        AppPaths::Configure("fenwatch", c.overrideDir);
        EXPECT_EQ(AppPaths::PersistentDataPath(), c.expected.string());
        EXPECT_EQ(AppPaths::DataPath(), c.expected.string());
        EXPECT_TRUE(fs::is_directory(c.expected)) << "created when missing";
        EXPECT_EQ(AppPaths::PreferencesPath(), (c.expected / "prefs.sqlite3").string());
    }
}

TEST(AppPaths, UnconfiguredUseTakesTheDefaultFolder) {
    TempDir tmp;
    EnvGuard env;
    env.Set("XDG_DATA_HOME", tmp.path.c_str());
    AppPaths::Reset();
    EXPECT_EQ(AppPaths::PersistentDataPath(), (tmp.path / "fenwatch").string());
}

TEST(AppPaths, UnusableDataFolderIsAClearError) {
    TempDir tmp;
    EnvGuard env;
    // A regular file used as a parent makes creating "sub" fail whatever the user's rights, root
    // included. The temporary stream closes at the end of the statement, so the file is there
    // before Configure runs.
    std::ofstream(tmp.path / "file") << "x";
    try {
        AppPaths::Configure("fenwatch", (tmp.path / "file" / "sub").string());
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((tmp.path / "file" / "sub").string()), std::string::npos) << e.what();
    }
}

TEST(AppPaths, AssetsAreFoundBesideTheExecutableOrInTheSourceTree) {
    EnvGuard env;
    AppPaths::Reset();
    // The test program runs from the build tree: assets/ is found by walking up from it, or
    // taken from the source tree.
    fs::path found = AppPaths::AssetsPath();
    EXPECT_EQ(found.filename(), "assets");
    fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    bool nearExe = false;
    // For a program in /a/b this tries /a/b/assets, then /a/assets, and stops before the root
    // itself.
    for (fs::path d = exeDir; d != d.root_path(); d = d.parent_path())
        if (d / "assets" == found) nearExe = true;
    EXPECT_TRUE(nearExe || found == fs::path(FENWATCH_SOURCE_ASSETS)) << found;

    AppPaths::SetAssetsPath("/somewhere/else/");
    EXPECT_EQ(AppPaths::AssetsPath(), "/somewhere/else");
    AppPaths::SetAssetsPath("");
    EXPECT_EQ(fs::path(AppPaths::AssetsPath()), found);
}

TEST(Resources, LoadTextByNameOrExactFileName) {
    TempDir tmp;
    EnvGuard env;
    std::ofstream(tmp.path / "Level_1.txt") << "{\"Items\":[]}";
    std::ofstream(tmp.path / "settings.json") << "{}";
    // The UTF-8 byte order mark must not show up in the loaded text. The last hex escape ends at
    // "t"; a following letter from a to f or a digit would be read as part of it.
    std::ofstream(tmp.path / "bom.txt", std::ios::binary) << "\xEF\xBB\xBFtext";
    // With both files present, the name with ".txt" added wins over the exact one.
    std::ofstream(tmp.path / "both.txt") << "with extension";
    std::ofstream(tmp.path / "both") << "without";
    const std::string longText(200000, 'x');  // more than one read takes
    std::ofstream(tmp.path / "long.txt") << longText;
    // A folder whose name fits counts as missing, not as a read error.
    fs::create_directory(tmp.path / "folder.txt");
    AppPaths::SetAssetsPath(tmp.path.string());

    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Level_1", "{\"Items\":[]}"}, {"Level_1.txt", "{\"Items\":[]}"},
        {"settings.json", "{}"},       {"bom", "text"},
        {"both", "with extension"},    {"long", longText},
        {"Level_2", std::nullopt},     {"level_1", std::nullopt},
        {"folder", std::nullopt},      {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::LoadText(c.name), c.expected) << c.name;
}

// A resource that ships but cannot be read this time is an error that names the file and the
// reason, never a text: a part of a level or a table must not pass for the whole of it.
TEST(Resources, AReadThatFailsIsAnErrorNotAText) {
    TempDir tmp;
    EnvGuard env;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        // Reading this file from its start fails after a sound open.
        {"an I/O error at the first read", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, EIO,
         "Input/output error"},
        {"no access",
         [](const fs::path& p) {
             std::ofstream(p) << "{}";
             fs::permissions(p, fs::perms::none);
         },
         EACCES, "Permission denied"},
    };
    AppPaths::SetAssetsPath(tmp.path.string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error == EACCES && geteuid() == 0) continue;  // root reads it all the same
        const fs::path file = tmp.path / "Level_1.txt";
        // Does nothing on the first pass. Later it removes the link itself, not its target, and a
        // file without permissions can still go because deletion depends on the folder's rights.
        fs::remove(file);
        c.make(file);
        try {
            auto text = Resources::LoadText("Level_1");
            // Non-fatal, so the remaining cases still run; at most 40 characters of the unexpected
            // text are shown.
            ADD_FAILURE() << "read as " << (text ? "\"" + text->substr(0, 40) + "\"" : "missing");
        } catch (const engine::ResourceReadError& e) {
            EXPECT_EQ(e.error(), c.error);
            // The error must name the path that was looked up, even where that is a link to
            // another file.
            EXPECT_EQ(e.file(), file.string());
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}
