#pragma once
// A data folder of its own for a fuzz target's process, and a quiet log.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"

inline const std::string& FuzzFolder() {
    static const std::string folder = [] {
        // In memory where there is such a folder: every save is synced to its disk.
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "fenwatch-fuzz-XXXXXX").string();
        std::string made = mkdtemp(tmpl.data());
        engine::AppPaths::Configure("fenwatch", made);
        engine::PlayerPrefs::Open(":memory:");
        engine::Debug::SetConsole(false);
        return made;
    }();
    return folder;
}
