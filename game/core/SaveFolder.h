#pragma once
// The persistent data folder at start-up: opens the preference store in it and tidies what an
// earlier run left. Temporaries of a write that a kill cut short are removed; when the store
// had to be moved aside as unreadable, that game's day files ("save_N.txt", "animals_N.txt")
// are moved into "<moved store>.days/" beside it, so the new game cannot overwrite them and the
// old game stays together. Called by the app before the game is built, and by test harnesses
// that start the game the way the app does.
#include <string>

class SaveFolder {
public:
    // Opens engine::PlayerPrefs on the data folder's store, then tidies the folder.
    static void OpenStore();
    // The day files of the data folder go into `folder` (created). Returns how many moved.
    static int MoveDayFilesTo(const std::string& folder);
    // Removes the temporaries FileHandler::WriteFile leaves when killed mid-write.
    static int RemoveStaleTemporaries();
    // "save_12.txt", "animals_3.txt" and the like.
    static bool IsDayFileName(const std::string& name);
    // A saved game's file is there but could not be read (no access, too many open files, ...):
    // the rest of this run writes neither the store nor a day file, so the next start, with the
    // error gone, finds that game as it was. Logged with `why`.
    static void KeepSavedGame(const std::string& why);
    // The same for any file whose read failed this time and whose absence must not last (the
    // tutorial map of a first run); `storeWhy` is what the store's own report says.
    static void SaveNothingThisRun(const std::string& why, const std::string& storeWhy);
};
