/*
 * Resolves the data and assets folders and remembers them as strings guarded by one mutex. The
 * data folder is set by Configure or, failing that, by the first request for it. The assets folder
 * is searched for on demand, and an override hides the remembered result without erasing it. Reset
 * clears all of them, so the next request resolves afresh.
 */
#include "engine/storage/AppPaths.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {
std::mutex g_mutex;
std::string g_dataDir;
std::string g_assetsOverride;
std::string g_assetsFound;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The size test keeps the root: "/data//" becomes "/data", but "/" stays "/".
std::string Trimmed(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string DefaultDataDir(const std::string& appName) {
    std::string xdg = Env("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return (fs::path(xdg) / appName).string();
    std::string home = Env("HOME");
    if (home.empty()) home = fs::temp_directory_path().string();
    return (fs::path(home) / ".local" / "share" / appName).string();
}

// The caller must hold g_mutex. g_dataDir is assigned last, so a throw leaves the previously
// configured folder in place.
void ConfigureLocked(const std::string& appName, const std::string& dataDirOverride) {
    std::string dir = dataDirOverride.empty() ? DefaultDataDir(appName) : dataDirOverride;
    std::error_code ec;
    // Made absolute so that a later change of the working directory does not move the folder.
    fs::path abs = fs::absolute(dir, ec);
    if (!ec) dir = abs.lexically_normal().string();
    dir = Trimmed(dir);
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        throw std::runtime_error("Cannot use the data folder \"" + dir +
                                 "\": " + (ec ? ec.message() : std::string("not a folder")));
    g_dataDir = dir;
}

std::string FindAssets() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        // Step 0 is the executable's own folder: for /a/b/c/d/game the search covers /a/b/c/d,
        // /a/b/c, /a/b and /a.
        for (int up = 0; up <= 3 && !dir.empty(); ++up) {
            if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
            if (dir == dir.root_path()) break;
            dir = dir.parent_path();
        }
    }
#ifdef FENWATCH_SOURCE_ASSETS
    return FENWATCH_SOURCE_ASSETS;
#else
    return "assets";
#endif
}
}  // namespace

void AppPaths::Configure(const std::string& appName, const std::string& dataDirOverride) {
    std::lock_guard lock(g_mutex);
    ConfigureLocked(appName, dataDirOverride);
}

std::string AppPaths::PersistentDataPath() {
    std::lock_guard lock(g_mutex);
    if (g_dataDir.empty()) ConfigureLocked("fenwatch", "");
    return g_dataDir;
}

std::string AppPaths::DataPath() { return PersistentDataPath(); }

// PersistentDataPath takes the lock itself; taking it here as well would deadlock, because the
// mutex is not recursive.
std::string AppPaths::PreferencesPath() { return PersistentDataPath() + "/prefs.sqlite3"; }

std::string AppPaths::AssetsPath() {
    std::lock_guard lock(g_mutex);
    if (!g_assetsOverride.empty()) return g_assetsOverride;
    if (g_assetsFound.empty()) g_assetsFound = Trimmed(FindAssets());
    return g_assetsFound;
}

void AppPaths::SetAssetsPath(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_assetsOverride = path.empty() ? "" : Trimmed(path);
}

void AppPaths::Reset() {
    std::lock_guard lock(g_mutex);
    g_dataDir.clear();
    g_assetsOverride.clear();
    g_assetsFound.clear();
}

std::string AppPaths::AsideStamp() {
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // Fills the local tm, where plain gmtime would share a static buffer between threads.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace engine
