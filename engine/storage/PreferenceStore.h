#pragma once
// One preference database file (SQLite). Each key holds one value of one type at a time; a
// read with another type than the stored one gives the caller's default. Every write runs in
// its own committed transaction in a write-ahead log, so it survives a killed process once the call
// has returned. Commits are not synced one by one (synchronous=NORMAL): a power cut may lose the
// last writes before a checkpoint, never the store itself.
//
// A file that cannot be opened or read as a preference store (not a database, damaged, or a
// database of another shape) is never overwritten: it is renamed "<path>.corrupt-<timestamp>",
// the reason goes to the error log, and a fresh store is created at the path. If even that
// fails, or the file is there but cannot be used right now (locked, no permission), the store
// lives in memory for this run and the file is left as it is, so the game always starts. A file
// that can be read but not written (read-only, on a read-only disk) is copied into memory whole:
// the run plays on with its values, and nothing is written back.
//
// Write and read failures of an open store (disk full, file removed underneath) throw
// PreferenceError: a write is never reported as done when it was not.
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PreferenceType { Int = 0, Float = 1, String = 2 };

const char* PreferenceTypeName(PreferenceType t);

struct PreferenceEntry {
    std::string key;
    PreferenceType type = PreferenceType::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool operator==(const PreferenceEntry&) const = default;
};

class PreferenceStore {
public:
    // path ":memory:" gives a store that lives only as long as this object.
    explicit PreferenceStore(const std::string& path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Runs writes as one transaction: durable together when Batch returns (one disk sync instead
    // of one per write); a failure inside rolls every one of them back and is rethrown.
    void Batch(const std::function<void()>& writes);
    // Every entry, ordered by key.
    std::vector<PreferenceEntry> Entries() const;
    // Called after each commit has returned from the disk (test tooling: the crash harness
    // kills the process there). An empty function removes it.
    void SetCommitObserver(std::function<void()> observer) { _commitObserver = std::move(observer); }

    const std::string& path() const { return _path; }
    // Where a bad file found at open was moved to ("" when the file was fine or new).
    const std::string& movedAsidePath() const { return _movedAside; }
    // False when the file could not be used (or not written) and the store is in memory for this run.
    bool persistent() const { return _persistent; }
    // Why the store is not persistent ("" when it is).
    const std::string& problem() const { return _problem; }

private:
    struct Row;
    enum class OpenResult { Ok, Corrupt, Unavailable };
    OpenResult TryOpen(const std::string& path, std::string& reason);
    void CloseDb();
    bool MoveAside(const std::string& reason);
    bool CopyToMemory(std::string& reason);
    void Prepare();
    void Write(sqlite3_stmt* stmt, const char* what);
    bool Find(const std::string& key, Row& row) const;
    [[noreturn]] void Fail(const char* what) const;

    std::string _path;
    std::string _movedAside;
    std::string _problem;
    bool _persistent = true;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _selectAll = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    mutable std::recursive_mutex _mutex;
    bool _inBatch = false;
    std::function<void()> _commitObserver;
};

}  // namespace engine
