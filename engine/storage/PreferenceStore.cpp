/*
 * Keeps typed values in one SQLite table and answers trouble with the file by falling back instead
 * of failing the start. The constructor opens and checks the database through TryOpen, whose
 * result decides between using the file, copying it to memory, moving it aside or starting empty
 * in memory. Afterwards each read or change takes the recursive mutex and runs a statement
 * compiled once by Prepare. Changes pass through Write, which opens its own transaction unless
 * Batch already holds one.
 */
#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kMemory = ":memory:";

// Files that SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// Runs one or more statements separated by semicolons. On failure reason takes SQLite's message,
// which the library allocated and sqlite3_free must release; a null is accepted there.
bool Exec(sqlite3* db, const char* sql, std::string& reason) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    reason = err ? err : sqlite3_errmsg(db);
    sqlite3_free(err);
    return false;
}
}  // namespace

const char* PreferenceTypeName(PreferenceType t) {
    switch (t) {
        case PreferenceType::Int: return "int";
        case PreferenceType::Float: return "float";
        case PreferenceType::String: return "string";
    }
    // Reached with a number outside the enum, which a cast from an integer can produce.
    return "int";
}

// The result of one lookup. Find fills only the member that matches type; the others keep their
// defaults.
struct PreferenceStore::Row {
    PreferenceType type = PreferenceType::Int;
    int intValue = 0;
    double floatValue = 0;
    std::string text;
};

PreferenceStore::PreferenceStore(const std::string& path) : _path(path) {
    std::string reason;
    OpenResult r = TryOpen(path, reason);
    // SQLite can open a write-protected file read-only although read-write was asked for, so Ok
    // alone does not prove that writes will work.
    if (r == OpenResult::Ok && path != kMemory && sqlite3_db_readonly(_db, "main") == 1) {
        // Writes would fail on every step of play: play on from a copy of what the file holds.
        _persistent = false;
        _problem = "\"" + path + "\" is read-only; this run's changes cannot be saved";
        if (CopyToMemory(reason)) {
            Debug::LogError("Preferences: " + _problem + " (playing on from a copy in memory)");
            return;
        }
        _problem += " (and could not be read: " + reason + ")";
        Debug::LogError("Preferences: " + _problem + "; preferences are kept in memory for this run");
        // CopyToMemory may have left the file open or closed it already; TryOpen closes whatever
        // remains before it opens the empty store.
        if (TryOpen(kMemory, reason) != OpenResult::Ok)
            throw PreferenceError("Preferences: no in-memory store: " + reason);
        return;
    }
    if (r == OpenResult::Ok) return;
    // Only a file that is plainly not ours is moved; a locked or unreadable one is left alone.
    if (r == OpenResult::Corrupt && path != kMemory && MoveAside(reason) && TryOpen(path, reason) == OpenResult::Ok)
        return;
    // Reached when the file is unavailable, could not be moved aside, or its fresh replacement
    // would not open. reason holds the message of the latest open attempt.
    _problem = "cannot use \"" + path + "\" (" + reason + ")";
    Debug::LogError("Preferences: " + _problem + "; preferences are kept in memory for this run");
    _persistent = false;
    if (TryOpen(kMemory, reason) != OpenResult::Ok) throw PreferenceError("Preferences: no in-memory store: " + reason);
}

PreferenceStore::~PreferenceStore() { CloseDb(); }

// Works in stages, each entered only while ok holds: integrity, table layout, journal mode,
// statements. On Ok, _db and its statements are ready; otherwise the handle is closed and _db is
// null. The corrupt flag separates a file that is no sound preference store, which the constructor
// may move, from one that cannot be used now.
PreferenceStore::OpenResult PreferenceStore::TryOpen(const std::string& path, std::string& reason) {
    CloseDb();
    bool corrupt = false;
    // Must run before another SQLite call on _db replaces the error. The mask strips the extended
    // part of the code: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
    auto fault = [&] {
        int code = sqlite3_errcode(_db) & 0xff;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) corrupt = true;
        reason = sqlite3_errmsg(_db);
    };
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still leaves a handle, which carries the message and has to be
        // closed; without one only the result code can be put into words.
        reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        CloseDb();
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Lets a call wait up to two seconds for another connection's lock before it gives up as busy.
    sqlite3_busy_timeout(_db, 2000);
    // quick_check reads every page, so a damaged or foreign file fails here rather than later.
    bool ok = Exec(_db, "PRAGMA synchronous=NORMAL;", reason);
    if (!ok) fault();
    if (ok) {
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
             sqlite3_step(st) == SQLITE_ROW;
        if (ok) {
            // A sound file gives the single row "ok"; otherwise the first row describes a problem.
            // The pointer belongs to the statement, so it is used before sqlite3_finalize.
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ok = text && std::string(text) == "ok";
            if (!ok) {
                corrupt = true;
                reason = std::string("integrity check: ") + (text ? text : "?");
            }
        } else {
            fault();
        }
        sqlite3_finalize(st);
    }
    if (ok) {
        // The file is a sound database: empty (new), or ours with the expected columns.
        sqlite3_stmt* st = nullptr;
        int tables = 0;
        bool hasPrefs = false;
        ok =
            sqlite3_prepare_v2(_db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr) == SQLITE_OK;
        while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++tables;
            if (std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "prefs") hasPrefs = true;
        }
        // The loop ends with SQLITE_DONE after the last row. Another code means that reading broke
        // off and the table count is incomplete.
        if (ok && rc != SQLITE_DONE) ok = false;
        if (!ok) fault();
        sqlite3_finalize(st);
        // A file just created by the open has no tables either and is set up here. The transaction
        // makes the table and the version number appear together or not at all.
        if (ok && tables == 0) {
            ok = Exec(_db,
                      "BEGIN IMMEDIATE;"
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                      "PRAGMA user_version=1;"
                      "COMMIT;",
                      reason);
            if (!ok) fault();
        } else if (ok) {
            // The column names are joined in table order, so the right table gives exactly
            // "key,type,value,". Without a prefs table the text stays empty and fails the
            // comparison; further tables beside prefs are tolerated.
            std::string columns;
            if (hasPrefs && sqlite3_prepare_v2(_db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &st,
                                               nullptr) == SQLITE_OK) {
                while (sqlite3_step(st) == SQLITE_ROW)
                    columns += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ",";
                sqlite3_finalize(st);
            }
            if (columns != "key,type,value,") {
                ok = false;
                corrupt = true;
                reason = "not a preference store (unexpected tables or columns)";
            }
        }
    }
    // Only a file known to be ours is switched to a write-ahead log. A commit there is in the log
    // file before it returns, so a kill loses nothing; with synchronous=NORMAL only checkpoints
    // sync, which keeps the game's frequent small writes (a clock value every 15 game minutes)
    // off the disk's sync path.
    // A read-only file keeps its journal mode: changing it would be a write.
    if (ok && !(path != kMemory && sqlite3_db_readonly(_db, "main") == 1)) {
        ok = Exec(_db, "PRAGMA journal_mode=WAL;", reason);
        if (!ok) fault();
    }
    if (ok) {
        // Comes last because SQLite compiles statements against existing tables. The exception
        // becomes a reason here, so the constructor can still choose a fallback.
        try {
            Prepare();
        } catch (const PreferenceError& e) {
            ok = false;
            reason = e.what();
        }
    }
    if (!ok) {
        // Also finalizes the statements that Prepare had finished before it failed.
        CloseDb();
        return corrupt ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

// Copies the open file page by page into a new in-memory database and makes that the current
// connection. Until the copy is complete _db still refers to the file; if Prepare then fails, _db
// is null.
bool PreferenceStore::CopyToMemory(std::string& reason) {
    sqlite3* mem = nullptr;
    if (sqlite3_open_v2(kMemory, &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        reason = mem ? sqlite3_errmsg(mem) : "no memory";
        sqlite3_close_v2(mem);
        return false;
    }
    sqlite3_backup* copy = sqlite3_backup_init(mem, "main", _db, "main");
    // The -1 asks for all remaining pages in one step, so success is SQLITE_DONE, not SQLITE_OK.
    // Backup errors are recorded on the destination, hence the messages taken from mem.
    int rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(mem);
    if (copy) sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(mem);
        sqlite3_close_v2(mem);
        return false;
    }
    // The existing statements belong to the file's connection and go with it; Prepare compiles a
    // new set for mem.
    CloseDb();
    _db = mem;
    sqlite3_extended_result_codes(_db, 1);
    try {
        Prepare();
    } catch (const PreferenceError& e) {
        reason = e.what();
        CloseDb();
        return false;
    }
    return true;
}

// Needs an open _db with the prefs table. A throw leaves the statements compiled so far in place,
// so the caller must run CloseDb.
void PreferenceStore::Prepare() {
    auto prep = [this](const char* sql, sqlite3_stmt*& out) {
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) != SQLITE_OK)
            throw PreferenceError(sqlite3_errmsg(_db));
    };
    // A key has one row, and saving it again replaces type and value together: SetInt("a", 1)
    // followed by SetString("a", "x") leaves one row of type 2.
    prep(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type=excluded.type, value=excluded.value",
        _upsert);
    prep("SELECT type, value FROM prefs WHERE key=?1", _select);
    prep("DELETE FROM prefs WHERE key=?1", _delete);
    prep("DELETE FROM prefs", _deleteAll);
    prep("SELECT key, type, value FROM prefs ORDER BY key", _selectAll);
    // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not
    // halfway through the changes.
    prep("BEGIN IMMEDIATE", _begin);
    prep("COMMIT", _commit);
    prep("ROLLBACK", _rollback);
}

// Statements go before the connection, because sqlite3_close_v2 keeps a connection alive until its
// last statement is finalized. Every pointer is nulled, so calling this again does nothing;
// TryOpen and the destructor rely on that.
void PreferenceStore::CloseDb() {
    for (auto* st : {&_upsert, &_select, &_delete, &_deleteAll, &_selectAll, &_begin, &_commit, &_rollback}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool PreferenceStore::MoveAside(const std::string& reason) {
    std::string base = _path + ".corrupt-" + engine::AppPaths::AsideStamp();
    std::string target = base;
    std::error_code ec;
    // Two moves within one second share a stamp, and a rename would replace the earlier copy. The
    // counter avoids that: base, then base-1, then base-2.
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(_path, target, ec);
    if (ec) {
        Debug::LogError("Preferences: \"" + _path + "\" is unreadable (" + reason +
                        ") and could not be moved aside: " + ec.message());
        return false;
    }
    // A leftover journal must not be replayed into the fresh file.
    for (const char* suffix : kCompanions) {
        std::error_code ignore;
        // The suffix goes after the new name, so a "-wal" file still sits where SQLite looks for
        // it beside the moved database.
        if (fs::exists(_path + suffix, ignore)) fs::rename(_path + suffix, target + suffix, ignore);
    }
    _movedAside = target;
    Debug::LogError("Preferences: \"" + _path + "\" is unreadable (" + reason + "); moved to \"" + target +
                    "\" and starting with empty preferences");
    return true;
}

// The message is the connection's latest error, so this has to be called before other SQLite work
// replaces it.
void PreferenceStore::Fail(const char* what) const {
    throw PreferenceError(std::string("Preferences: ") + what + " failed on \"" + _path + "\": " + sqlite3_errmsg(_db));
}

// The lock is held throughout: setters called by writes on this thread enter the recursive mutex
// again, while other threads wait until the batch ends.
void PreferenceStore::Batch(const std::function<void()>& writes) {
    std::lock_guard lock(_mutex);
    if (_inBatch) {  // already inside one: the outer batch commits
        // There is no savepoint for an inner batch. Its changes are undone only when the exception
        // travels on to the outer batch, which then undoes everything.
        writes();
        return;
    }
    sqlite3_reset(_begin);
    int rc = sqlite3_step(_begin);
    sqlite3_reset(_begin);
    if (rc != SQLITE_DONE) Fail("starting a batch");
    // Set only once the transaction is open; from here on Write runs bare statements without a
    // commit of their own.
    _inBatch = true;
    try {
        writes();
    } catch (...) {
        // Cleared on the error path too, or later writes would skip their own transaction.
        _inBatch = false;
        sqlite3_reset(_rollback);
        sqlite3_step(_rollback);
        sqlite3_reset(_rollback);
        throw;
    }
    _inBatch = false;
    sqlite3_reset(_commit);
    rc = sqlite3_step(_commit);
    sqlite3_reset(_commit);
    if (rc != SQLITE_DONE) {
        // Copied first, because the rollback would replace the message.
        std::string msg = sqlite3_errmsg(_db);
        // Autocommit off means that the transaction is still open after the failed commit. If
        // SQLite has already ended it, a ROLLBACK would itself be an error.
        if (!sqlite3_get_autocommit(_db)) {
            sqlite3_reset(_rollback);
            sqlite3_step(_rollback);
            sqlite3_reset(_rollback);
        }
        throw PreferenceError("Preferences: saving a batch failed on \"" + _path + "\": " + msg);
    }
    // Runs once per batch, however many writes it held, and with the mutex still locked.
    if (_commitObserver) _commitObserver();
}

// Expects the mutex held and the parameters bound. Inside a batch it only runs the statement;
// otherwise it wraps it in BEGIN and COMMIT. Bindings are cleared either way, so no value carries
// over to the next use.
void PreferenceStore::Write(sqlite3_stmt* stmt, const char* what) {
    if (_inBatch) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) Fail(what);
        return;
    }
    sqlite3_reset(_begin);
    if (sqlite3_step(_begin) != SQLITE_DONE) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        Fail(what);
    }
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(_commit);
        rc = sqlite3_step(_commit);
        sqlite3_reset(_commit);
        if (rc == SQLITE_DONE) {
            if (_commitObserver) _commitObserver();
            return;
        }
    }
    // A failed statement and a failed commit both end here, with the message saved before any
    // rollback.
    std::string msg = sqlite3_errmsg(_db);
    if (!sqlite3_get_autocommit(_db)) {
        sqlite3_reset(_rollback);
        sqlite3_step(_rollback);
        sqlite3_reset(_rollback);
    }
    throw PreferenceError(std::string("Preferences: ") + what + " failed on \"" + _path + "\": " + msg);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on the caller's
    // string. Parameters count from 1: key, type, value.
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(PreferenceType::Int));
    sqlite3_bind_int(_upsert, 3, value);
    Write(_upsert, "saving an int");
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(PreferenceType::Float));
    // Widening to double is exact, so a finite value survives the round trip: 0.1f is stored as
    // about 0.10000000149 and narrows back to 0.1f.
    sqlite3_bind_double(_upsert, 3, static_cast<double>(value));
    Write(_upsert, "saving a float");
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(PreferenceType::String));
    sqlite3_bind_text(_upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    Write(_upsert, "saving a string");
}

// The caller must hold the mutex. An absent key returns false and leaves row untouched; a read
// error throws, so it is not mistaken for absence.
bool PreferenceStore::Find(const std::string& key, Row& row) const {
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_select);
    bool found = rc == SQLITE_ROW;
    if (found) {
        row.type = static_cast<PreferenceType>(sqlite3_column_int(_select, 0));
        // A stored number outside the enum fills nothing. The key still counts as found, so HasKey
        // is true while each typed getter returns its default.
        switch (row.type) {
            case PreferenceType::Int: row.intValue = sqlite3_column_int(_select, 1); break;
            case PreferenceType::Float: row.floatValue = sqlite3_column_double(_select, 1); break;
            case PreferenceType::String: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select, 1));
                // The text is fetched before its byte count, so the count refers to the UTF-8
                // form. The explicit length keeps embedded zero bytes, where a plain C string
                // would stop at the first.
                row.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(_select, 1)));
                break;
            }
        }
    }
    // Reset before the error check, so the shared statement is ready for the next lookup even when
    // this one throws.
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("reading");
    return found;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    Row row;
    return Find(key, row) && row.type == PreferenceType::Int ? row.intValue : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    Row row;
    return Find(key, row) && row.type == PreferenceType::Float ? static_cast<float>(row.floatValue) : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(_mutex);
    Row row;
    return Find(key, row) && row.type == PreferenceType::String ? row.text : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    Row row;
    return Find(key, row);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting an absent key is no error: it changes no row but still commits and notifies the
    // observer.
    Write(_delete, "deleting a key");
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    Write(_deleteAll, "deleting all keys");
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    std::lock_guard lock(_mutex);
    std::vector<PreferenceEntry> out;
    int rc;
    while ((rc = sqlite3_step(_selectAll)) == SQLITE_ROW) {
        PreferenceEntry e;
        auto* key = reinterpret_cast<const char*>(sqlite3_column_text(_selectAll, 0));
        e.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(_selectAll, 0)));
        e.type = static_cast<PreferenceType>(sqlite3_column_int(_selectAll, 1));
        switch (e.type) {
            case PreferenceType::Int: e.intValue = sqlite3_column_int(_selectAll, 2); break;
            case PreferenceType::Float: e.floatValue = static_cast<float>(sqlite3_column_double(_selectAll, 2)); break;
            case PreferenceType::String: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_selectAll, 2));
                e.stringValue.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(_selectAll, 2)));
                break;
            }
            default: continue;  // a type this build does not know: not listed, not guessed at
        }
        out.push_back(std::move(e));
    }
    sqlite3_reset(_selectAll);
    // A listing that breaks off throws and drops the entries gathered so far, so the caller does
    // not get a partial list.
    if (rc != SQLITE_DONE) Fail("listing");
    return out;
}

}  // namespace engine
