#include "game/core/SaveFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/DayKey.h"
#include "game/core/FileHandler.h"

namespace fs = std::filesystem;

namespace {
// FileHandler::WriteFile writes ".<name>.tmp-XXXXXX" beside its target.
bool IsTemporaryName(const std::string& name) {
    static const std::regex pattern(R"(\..+\.tmp-[A-Za-z0-9]{6})");
    return std::regex_match(name, pattern);
}

// The folder this process holds, and the descriptor whose lock holds it. The lock goes with the
// process, however it ends, so a killed game never keeps the next one out.
int g_folderLock = -1;
std::string g_lockedFolder;

bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool DayIsWhole(const fs::path& data, int day) {
    const std::string n = std::to_string(day);
    return IsRegularFile(data / ("save_" + n + ".txt")) && IsRegularFile(data / ("animals_" + n + ".txt"));
}
}  // namespace

bool SaveFolder::IsDayFileName(const std::string& name) {
    // The minus sign is optional, so "save_-1.txt" counts as a day file; regex_match tests the
    // whole name, so "save_1.txt.bak" does not.
    static const std::regex pattern(R"((save|animals)_-?[0-9]+\.txt)");
    return std::regex_match(name, pattern);
}

void SaveFolder::TakeFolder() {
    const std::string folder = engine::AppPaths::PersistentDataPath();
    if (g_folderLock >= 0 && g_lockedFolder == folder) return;
    if (g_folderLock >= 0) close(g_folderLock);
    g_folderLock = -1;
    g_lockedFolder.clear();
    // Close-on-exec: a browser the game starts must not hold the folder after the game ends.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        engine::Debug::LogWarning("Save files: cannot lock \"" + folder + "\": " + std::strerror(errno));
        return;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            throw InUse("the data folder \"" + folder +
                        "\" is in use by another Fenwatch; close that one first, or give this one its own --data-dir");
        // A file system without locks: the game still starts.
        engine::Debug::LogWarning("Save files: cannot lock \"" + folder + "\": " + std::strerror(error));
        return;
    }
    g_folderLock = fd;
    g_lockedFolder = folder;
}

void SaveFolder::OpenStore() {
    // Before anything in the folder is touched: another game may be writing there.
    TakeFolder();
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
    const std::string aside = store.movedAsidePath();
    const bool emptied = store.foundEmpty() && NewestWholeDay() > 0;
    if (aside.empty() && !emptied) return;
    if (emptied) {
        const std::string text = "\"" + store.path() + "\" is empty while day files are beside it";
        engine::Debug::LogError("Save files: " + text);
        store.AddToOpenReport(text);
    }
    // What failed is logged as an error already; this is what the game does about it.
    const std::string outcome = GoOnFromDayFiles(aside);
    engine::Debug::LogWarning("Save files: " + outcome);
    store.AddToOpenReport(outcome);
}

std::string SaveFolder::GoOnFromDayFiles(const std::string& aside) {
    using engine::PlayerPrefs;
    const fs::path data = engine::AppPaths::PersistentDataPath();
    // The day counters the store still holds are its own; without them the day files tell.
    const bool hasCurrent = PlayerPrefs::HasKey(DayKey::CurrentDay);
    const int current = std::max(0, PlayerPrefs::GetInt(DayKey::CurrentDay, 0));
    int day = 0;
    std::string from;
    if (PlayerPrefs::HasKey(DayKey::LastSavedDay)) {
        day = std::max(0, PlayerPrefs::GetInt(DayKey::LastSavedDay, 0));
    } else if (hasCurrent && (current == 0 || DayIsWhole(data, current))) {
        day = current;
    } else {
        day = NewestWholeDay();
        if (hasCurrent) day = std::min(day, current);
        from = " (the newest whose map and animal files are both there)";
    }
    PlayerPrefs::Batch([&] {
        if (!PlayerPrefs::HasKey(DayKey::LastSavedDay)) PlayerPrefs::SetInt(DayKey::LastSavedDay, day);
        if (!hasCurrent) {
            PlayerPrefs::SetInt(DayKey::CurrentDay, day);
            PlayerPrefs::SetInt(DayKey::PendingNewDay, 0);
        }
        // A player with a saved day has been through the tutorial.
        if (day > 0 && !PlayerPrefs::HasKey(DayKey::isFirstRun)) PlayerPrefs::SetInt(DayKey::isFirstRun, 0);
    });
    if (day > 0) return "day " + std::to_string(day) + " is resumed from its map and animal files" + from;
    std::string outcome = "no saved day can be resumed: a new game starts";
    if (aside.empty()) return outcome;
    const std::string folder = aside + ".days";
    if (int moved = MoveDayFilesTo(folder); moved > 0)
        outcome += "; the day files of the unreadable preference store (" + std::to_string(moved) +
                   ") were moved to \"" + folder + "\"";
    return outcome;
}

int SaveFolder::NewestWholeDay() {
    const fs::path data = engine::AppPaths::PersistentDataPath();
    static const std::regex pattern(R"(animals_([0-9]{1,9})\.txt)");
    std::error_code ec;
    int best = 0;
    fs::file_time_type bestTime{};
    for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        std::smatch m;
        const std::string name = it->path().filename().string();
        if (!std::regex_match(name, m, pattern)) continue;
        const int day = std::stoi(m[1].str());
        if (day <= 0 || !DayIsWhole(data, day)) continue;
        std::error_code timeError;
        const auto time = fs::last_write_time(it->path(), timeError);
        if (timeError) continue;
        if (best == 0 || time > bestTime || (time == bestTime && day > best)) {
            best = day;
            bestTime = time;
        }
    }
    return best;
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
