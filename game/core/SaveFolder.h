#pragma once
// The persistent data folder at start-up: takes it for this process (one game per folder), opens
// the preference store in it and tidies what an earlier run left. Temporaries of a write that a
// kill cut short are removed. When the store had to be moved aside as unreadable, or was found
// empty beside day files, the game goes on from what can still be trusted: the last saved day
// the store still holds, else the newest day whose map and animal files are both there, and the
// store's report says so. When no day can be resumed, that game's day files ("save_N.txt",
// "animals_N.txt") are moved into "<moved store>.days/" beside it, so the new game cannot
// overwrite them and the old game stays together. Called by the app before the game is built,
// and by test harnesses that start the game the way the app does.
#include <stdexcept>
#include <string>

class SaveFolder {
public:
    // Another process has the data folder.
    class InUse : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // Takes the data folder (throws InUse when another game has it), opens engine::PlayerPrefs on
    // its store, then tidies the folder.
    static void OpenStore();
    // The day files of the data folder go into `folder` (created). Returns how many moved.
    static int MoveDayFilesTo(const std::string& folder);
    // Removes the temporaries FileHandler::WriteFile leaves when killed mid-write.
    static int RemoveStaleTemporaries();
    // "save_12.txt", "animals_3.txt" and the like.
    static bool IsDayFileName(const std::string& name);
    // The newest day (by its animal file, written when the day is confirmed) whose map and animal
    // files are both in the data folder; 0 when there is none.
    static int NewestWholeDay();
    // A saved game's file is there but could not be read (no access, too many open files, ...):
    // the rest of this run writes neither the store nor a day file, so the next start, with the
    // error gone, finds that game as it was. Logged with `why`.
    static void KeepSavedGame(const std::string& why);
    // The same for any file whose read failed this time and whose absence must not last (the
    // tutorial map of a first run); `storeWhy` is what the store's own report says.
    static void SaveNothingThisRun(const std::string& why, const std::string& storeWhy);

private:
    static void TakeFolder();
    static std::string GoOnFromDayFiles(const std::string& aside);
};
