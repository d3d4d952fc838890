#pragma once
// A fresh temporary folder made the game's data folder for one test; removed afterwards, and the
// folders forgotten.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/AppPaths.h"

class TempDataFolder {
public:
    TempDataFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fenwatch-data-XXXXXX").string();
        _path = mkdtemp(tmpl.data());
        engine::AppPaths::Configure("fenwatch", _path.string());
    }
    ~TempDataFolder() {
        engine::AppPaths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
