#pragma once
// One preference database file (SQLite). Each key holds one value of one type at a time; a
// read with another type than the stored one gives the caller's default. Every write runs in
// its own committed transaction in a write-ahead log, so it survives a killed process once the call
// has returned. Commits are not synced one by one (synchronous=NORMAL): a power cut may lose the
// last writes before a checkpoint, never the store itself. The log is checkpointed every 16 pages
// and cut back to a small size, and each batch empties it, so it never grows far beyond the store.
//
// Every row carries a check value over its key, type and value, and a store is checked whole when
// it opens (its structure, then every row read once against its check value), since a damaged
// byte can leave a database that SQLite reads without complaint but with other values. A file
// that fails (not a database, damaged, or a database of another shape) is never overwritten: the
// rows that still pass their check are read back, the file is renamed
// "<path>.corrupt-<timestamp>", the reason goes to the error log and to openReport(), and a fresh
// store at the path starts with the rows read back. If even that fails, or the file is there but
// cannot be used at all, the store lives in memory for this run and the file is left as it is,
// so the game always starts. A file that can be read but not written (read-only, in a read-only
// folder or on a read-only mount) is copied into memory whole: the run plays on with its values,
// and nothing is written back. Files beside the store that SQLite would open (its journal, log
// and shared memory) and that are not regular files (a FIFO would block the start, a folder
// would refuse every write) are renamed "<name>.unreadable-<timestamp>" first.
//
// A write the file refuses (disk full, store locked by another process), or a file that can be
// read but refuses writes as it opens, is not lost and does not stop play: the store copies what
// the file holds into memory, applies the writes there and plays on from memory, reporting the
// problem once. Every few seconds a later write tries to save the values held in memory back to
// the file in one transaction; once that succeeds the store is on the file again. Read failures
// of an open store (file removed underneath) throw PreferenceError.
#include <chrono>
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
    // Called while a bad file found at open is replaced, once the values read back from it are
    // ready and before they take its place (test tooling: the crash harness kills the process
    // there). An empty function removes it.
    static void SetRecoveryObserver(std::function<void()> observer);
    // Called once, with problem(), the first time a write the file refused leaves the store in
    // memory (outside any write, so it may write to the store itself). An empty function removes it.
    void SetProblemObserver(std::function<void(const std::string&)> observer) {
        _problemObserver = std::move(observer);
    }
    // While values are held in memory after a refused write: tries to save them to the file now;
    // true when the store is on the file again. Writes try this on their own every few seconds,
    // and closing the store tries once more.
    bool RetrySaving();
    // From now on this run plays from a copy in memory of what the store holds and writes nothing
    // back (a saved game that could not be read must find its counters unchanged at the next
    // start). Values already held after a refused write stay unsaved. Not inside a batch.
    void StopWriting(const std::string& why);
    // How long writes wait between two tries to save the held values (test tooling).
    void SetRetryInterval(std::chrono::milliseconds interval) {
        _retryInterval = interval;
        _nextRetry = std::chrono::steady_clock::now() + interval;
    }

    const std::string& path() const { return _path; }
    // Where a bad file found at open was moved to ("" when the file was fine or new).
    const std::string& movedAsidePath() const { return _movedAside; }
    // What the open found wrong with the file or the files beside it and what it did about it
    // ("" when nothing was wrong). Also in the error log.
    const std::string& openReport() const { return _openReport; }
    // Adds what the caller did about it (the game resuming from its own files, say) to openReport().
    void AddToOpenReport(const std::string& text) { _openReport += (_openReport.empty() ? "" : "; ") + text; }
    // Keys the bad file held that could not be read back into the fresh store.
    const std::vector<std::string>& lostKeys() const { return _lostKeys; }
    // True when the file was there but empty (0 bytes): a store that never took its first write,
    // or one whose content was lost.
    bool foundEmpty() const { return _foundEmpty; }
    // False while the store is in memory: the file could not be used or written.
    bool persistent() const { return _persistent; }
    // True while values are held in memory after a refused write (or a refused open) and will be
    // saved when the file takes them.
    bool holdingWrites() const { return _file != nullptr || _reopen; }
    // Why the store is not persistent ("" when it is).
    const std::string& problem() const { return _problem; }

private:
    struct Row;
    // One write, kept so that it can be applied again to the copy in memory.
    struct Op {
        enum Kind { Upsert, Delete, Clear } kind = Upsert;
        std::string key;
        PreferenceType type = PreferenceType::Int;
        int intValue = 0;
        double floatValue = 0;
        std::string text;
    };
    enum class OpenResult { Ok, Corrupt, Unavailable };
    enum class OpenMode { ReadWrite, ReadOnly, Immutable };
    static OpenResult OpenFile(const std::string& path, OpenMode mode, sqlite3*& out, std::string& reason);
    OpenResult TryOpen(const std::string& path, std::string& reason, OpenMode mode = OpenMode::ReadWrite);
    void OpenReadOnlyCopy(const std::string& problem);
    void HoldFromOpen(const std::string& why);
    void CloseStatements();
    void CloseDb();
    bool MoveHostileFiles();
    bool MoveAside(const std::string& reason, const std::string& replacement, bool& placed);
    bool RecoverDamaged(const std::string& reason);
    bool CopyToMemory(std::string& reason);
    void Report(const std::string& text);
    void Prepare();
    int Apply(const Op& op);
    int Step(sqlite3_stmt* stmt);
    bool OnFile() const;
    void Write(const Op& op, const char* what);
    bool HoldInMemory(const char* what, const std::string& why);
    void MaybeRetry();
    void NotifyProblem();
    bool Find(const std::string& key, Row& row) const;
    [[noreturn]] void Fail(const char* what) const;
    [[noreturn]] void Throw(const std::string& text) const;

    std::string _path;
    std::string _movedAside;
    std::string _openReport;
    std::vector<std::string> _lostKeys;
    bool _foundEmpty = false;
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
    // The batch's writes so far while it runs on the file: replayed into memory if the file
    // refuses one of them or the commit.
    std::vector<Op> _batchOps;
    // The file while values are held in memory after a refused write (_db is then the copy).
    sqlite3* _file = nullptr;
    // The file refused to open for writing but was copied into memory whole: a retry opens it.
    bool _reopen = false;
    std::chrono::milliseconds _retryInterval{5000};
    std::chrono::steady_clock::time_point _nextRetry{};
    bool _notifyPending = false;
    bool _notified = false;
    std::function<void()> _commitObserver;
    std::function<void(const std::string&)> _problemObserver;
};

}  // namespace engine
