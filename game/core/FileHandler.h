#pragma once
// Save files and shipped lists. Builds the paths of save files (persistent data folder) and of
// level files for authoring (data folder + "/Resources/"), reads and writes whole text files,
// reads shipped text resources, and turns lists of records into file text and back through
// JsonHelper. Called by the map files and the day's animal save.
//
// Files are written as UTF-8 without a byte-order mark, in one go: the text goes to a temporary
// file beside the target, which then replaces it, so a crash mid-write never leaves half a save.
// Save files are read as UTF-8; a byte-order mark (UTF-8, UTF-16 or UTF-32) selects its encoding.
// An absent save file, an empty text or exactly "{}" reads as an empty list. Only regular files
// (or links to one) of at most kMaxSaveFileBytes are read: a FIFO or a device would block or
// never end. A file that is there but could not be read this time (no access, too many open
// files, an I/O error) is told apart from one that is not a save (FileReadFailure).
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/JsonHelper.h"

// Base of the failures below; file() is the path or resource name concerned.
class FileHandlerError : public std::runtime_error {
public:
    FileHandlerError(const std::string& file, const std::string& message) : std::runtime_error(message), _file(file) {}
    const std::string& file() const { return _file; }

private:
    std::string _file;
};

// A list file whose text is not a JSON object with an "Items" array of readable records.
class MalformedListFile : public FileHandlerError {
public:
    MalformedListFile(const std::string& file, const std::string& reason)
        : FileHandlerError(file, "Malformed list file \"" + file + "\": " + reason) {}
};

// No shipped text resource under that name.
class MissingResource : public FileHandlerError {
public:
    explicit MissingResource(const std::string& name)
        : FileHandlerError(name, "No shipped resource named \"" + name + "\"") {}
};

// A file that could not be created, written or read (no space, no access, ...), or one that is
// no save file at all (a folder, a FIFO, a device, far too large).
class FileAccessError : public FileHandlerError {
public:
    FileAccessError(const std::string& file, const std::string& what)
        : FileHandlerError(file, "Cannot " + what + " \"" + file + "\"") {}
};

// A file that is there, and may well be sound, but could not be read this time (no access, too
// many open files, an I/O error, no memory): not damage, so it must be neither moved aside nor
// saved over. error() is the errno the read met.
class FileReadFailure : public FileAccessError {
public:
    FileReadFailure(const std::string& file, int error)
        : FileAccessError(file, "read (" + std::string(std::strerror(error)) + ")"), _error(error) {}
    int error() const { return _error; }

private:
    int _error;
};

class FileHandler {
public:
    static constexpr long long kMaxSaveFileBytes = 64LL * 1024 * 1024;

    // The persistent data folder + "/" + fileName.
    static std::string GetSavePath(const std::string& fileName);
    static std::string GetSaveFolderPath(const std::string& fileName);
    // The data folder + "/Resources/" + fileName; the Resources folder is created when missing.
    static std::string GetLevelsFolderPath(const std::string& fileName);

    // Replaces the file's whole content. Throws FileAccessError.
    static void WriteFile(const std::string& path, const std::string& content);
    // Removes the file; one that is not there is fine. Throws FileAccessError.
    static void RemoveFile(const std::string& path);

    // Test tooling: called with the target of every WriteFile before anything is written. A
    // non-zero errno fails that write as the disk would have (ENOSPC for a full disk); returning
    // 0 lets it go on, so the same hook can count the writes. An empty function removes it.
    using WriteFault = std::function<int(const std::string& path)>;
    static void SetWriteFault(WriteFault fault);
    // Test tooling: called with the target once a write has put the new file in its place.
    static void SetReplaceObserver(std::function<void(const std::string& path)> observer);
    // Test tooling: called with the path of every ReadSaveFile before the file is opened, and
    // with the name of every ReadResourceFile. A non-zero errno fails that read as the system
    // would have (EMFILE, EACCES, EIO, ...).
    using ReadFault = std::function<int(const std::string& path)>;
    static void SetReadFault(ReadFault fault);
    // While held, WriteFile and RemoveFile leave the disk as it is (and say nothing): a run that
    // could not read a saved game must not save over it. Off at every start of the store.
    static void HoldSaves(bool held);
    static bool SavesHeld();
    // The file's text as UTF-8, or "" when no file exists there. Throws FileReadFailure when the
    // file could not be read, FileAccessError for anything but a regular file and for a file
    // above kMaxSaveFileBytes.
    static std::string ReadSaveFile(const std::string& path);
    // The text of the shipped resource of that name. Throws MissingResource, and
    // FileReadFailure when the resource ships but could not be read.
    static std::string ReadResourceFile(const std::string& path);
    // How a read failed when it failed this time rather than on a bad file (a FileReadFailure,
    // or no memory for what was read): the file may be sound, and must be neither moved aside
    // nor given up for good. "" for any other failure.
    static std::string FailedThisTime(const std::exception& e);

    template <class T>
    static std::vector<T> ReadListFromSave(const std::string& path) {
        return ReadList<T>(ReadSaveFile(path), path);
    }
    template <class T>
    static std::vector<T> ReadListFromResource(const std::string& name) {
        return ReadList<T>(ReadResourceFile(name), name);
    }
    template <class T>
    static void SaveToJSON(const std::vector<T>& list, const std::string& path) {
        WriteFile(path, JsonHelper::ToJson(list));
    }

private:
    template <class T>
    static std::vector<T> ReadList(const std::string& text, const std::string& file) {
        if (text.empty() || text == "{}") return {};
        try {
            return JsonHelper::FromJson<T>(text);
        } catch (const MalformedJson& e) {
            throw MalformedListFile(file, e.what());
        }
    }
};
