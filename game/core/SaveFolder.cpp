/*
 * Opens the preference store, then sorts leftovers in the data folder by file name. Unfinished
 * temporaries are deleted on every start, while day files are moved only when the store reports
 * that it was moved aside. The folder scans take error codes, so a folder that cannot be read ends
 * the scan, and a day file that cannot be moved is logged and left in place.
 */
#include "game/core/SaveFolder.h"

#include <filesystem>
#include <regex>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {
// FileHandler::WriteFile writes ".<name>.tmp-XXXXXX" beside its target.
bool IsTemporaryName(const std::string& name) {
    // Needs a leading dot, at least one more character and exactly six letters or digits at the
    // end, as in ".save_3.txt.tmp-aB12cd".
    static const std::regex pattern(R"(\..+\.tmp-[A-Za-z0-9]{6})");
    return std::regex_match(name, pattern);
}
}  // namespace

bool SaveFolder::IsDayFileName(const std::string& name) {
    // The minus sign is optional, so "save_-1.txt" counts as a day file; regex_match tests the
    // whole name, so "save_1.txt.bak" does not.
    static const std::regex pattern(R"((save|animals)_-?[0-9]+\.txt)");
    return std::regex_match(name, pattern);
}

void SaveFolder::OpenStore() {
    engine::PlayerPrefs::Open(engine::AppPaths::PreferencesPath());
    RemoveStaleTemporaries();
    const std::string aside = engine::PlayerPrefs::Store().movedAsidePath();
    if (aside.empty()) return;
    const std::string folder = aside + ".days";
    int moved = MoveDayFilesTo(folder);
    if (moved > 0)
        engine::Debug::LogError("Save files: the day files of the unreadable preference store (" +
                                std::to_string(moved) + ") were moved to \"" + folder + "\"");
}

int SaveFolder::MoveDayFilesTo(const std::string& folder) {
    const fs::path data = engine::AppPaths::PersistentDataPath();
    std::error_code ec;
    // Collected before moving, because a directory iterator gives no promise about entries that
    // change while it runs.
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
        // A failed rename is not counted and the loop goes on, so the result can be lower than the
        // number of files found.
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
