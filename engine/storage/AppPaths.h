#pragma once
// Folders the game reads and writes: the persistent data folder (save files, the preference
// store), the data folder (level authoring output under "/Resources/") and the shipped assets.
#include <string>

namespace engine {

class AppPaths {
public:
    // $XDG_DATA_HOME/<app> or ~/.local/share/<app>, unless overridden; created when missing.
    static void Configure(const std::string& appName, const std::string& dataDirOverride = "");
    static std::string PersistentDataPath();
    static std::string DataPath();
    // The shipped assets/ folder: beside the executable, or the source tree's.
    static std::string AssetsPath();
    static void SetAssetsPath(const std::string& path);
};

}  // namespace engine
