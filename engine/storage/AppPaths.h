#pragma once
// Folders the game reads and writes: the persistent data folder (save files, the preference
// store), the data folder (level authoring output under "/Resources/") and the shipped assets.
// Paths are returned without a trailing slash.
#include <string>

namespace engine {

class AppPaths {
public:
    // $XDG_DATA_HOME/<app> or ~/.local/share/<app>, unless overridden (the app's --data-dir);
    // created when missing. Throws std::runtime_error naming the folder when it cannot be made.
    static void Configure(const std::string& appName, const std::string& dataDirOverride = "");
    // Configured on first use with the app name "fenwatch" when Configure was not called.
    static std::string PersistentDataPath();
    // The same folder as PersistentDataPath.
    static std::string DataPath();
    // The preference database inside the persistent data folder.
    static std::string PreferencesPath();
    // The shipped assets/ folder: beside the executable (or up to three folders above it), else
    // the source tree's, unless set.
    static std::string AssetsPath();
    static void SetAssetsPath(const std::string& path);
    // The UTC time as YYYYMMDD-HHMMSS, for the names of files moved aside.
    static std::string AsideStamp();
    // Forgets the configured folders and any assets override (tests).
    static void Reset();
};

}  // namespace engine
