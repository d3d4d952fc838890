#include "game/core/SaveFolder.h"

#include <filesystem>
#include <regex>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/FileHandler.h"

namespace fs = std::filesystem;

namespace {
// FileHandler::WriteFile writes ".<name>.tmp-XXXXXX" beside its target.
bool IsTemporaryName(const std::string& name) {
    static const std::regex pattern(R"(\..+\.tmp-[A-Za-z0-9]{6})");
    return std::regex_match(name, pattern);
}
}  // namespace

bool SaveFolder::IsDayFileName(const std::string& name) {
    static const std::regex pattern(R"((save|animals)_-?[0-9]+\.txt)");
    return std::regex_match(name, pattern);
}

void SaveFolder::OpenStore() {
    FileHandler::HoldSaves(false);
    const std::string path = engine::AppPaths::PreferencesPath();
    engine::PlayerPrefs::Open(path);
    RemoveStaleTemporaries();
    // A store that is there but could not be read at all (no access, too many open files) gives
    // this run none of its values: the new game played from memory must not write over the day
    // files of the game the store still counts.
    auto& store = engine::PlayerPrefs::Store();
    std::error_code ec;
    if (!store.persistent() && !store.holdingWrites() && store.Entries().empty() &&
        fs::exists(fs::symlink_status(path, ec)))
        KeepSavedGame("the preference store could not be read (" + store.problem() + ")");
    const std::string aside = engine::PlayerPrefs::Store().movedAsidePath();
    if (aside.empty()) return;
    const std::string folder = aside + ".days";
    int moved = MoveDayFilesTo(folder);
    if (moved > 0)
        engine::Debug::LogError("Save files: the day files of the unreadable preference store (" +
                                std::to_string(moved) + ") were moved to \"" + folder + "\"");
}

void SaveFolder::KeepSavedGame(const std::string& why) {
    SaveNothingThisRun(why, "a saved game could not be read; this run's changes are not saved");
}

void SaveFolder::SaveNothingThisRun(const std::string& why, const std::string& storeWhy) {
    if (FileHandler::SavesHeld()) return;
    engine::Debug::LogError("Save files: " + why + "; nothing is saved in this run");
    FileHandler::HoldSaves(true);
    engine::PlayerPrefs::Store().StopWriting(storeWhy);
}

int SaveFolder::MoveDayFilesTo(const std::string& folder) {
    const fs::path data = engine::AppPaths::PersistentDataPath();
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec))
        if (IsDayFileName(it->path().filename().string())) files.push_back(it->path());
    if (files.empty()) return 0;
    fs::create_directories(folder, ec);
    if (ec) {
        engine::Debug::LogError("Save files: cannot make \"" + folder + "\": " + ec.message());
        return 0;
    }
    int moved = 0;
    for (const auto& f : files) {
        fs::rename(f, fs::path(folder) / f.filename(), ec);
        if (ec)
            engine::Debug::LogError("Save files: cannot move \"" + f.string() + "\" aside: " + ec.message());
        else
            ++moved;
    }
    return moved;
}

int SaveFolder::RemoveStaleTemporaries() {
    const fs::path data = engine::AppPaths::PersistentDataPath();
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !IsTemporaryName(it->path().filename().string())) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    if (removed > 0)
        engine::Debug::Log("Save files: removed " + std::to_string(removed) + " unfinished temporary file(s)");
    return removed;
}
