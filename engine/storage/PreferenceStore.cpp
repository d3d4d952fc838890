#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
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

constexpr int kBusyWaitMs = 1000;
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

// Files that SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// A file name as an SQLite URI that opens it immutable (read without locks or a log).
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    const char* hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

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
    return "int";
}

struct PreferenceStore::Row {
    PreferenceType type = PreferenceType::Int;
    int intValue = 0;
    double floatValue = 0;
    std::string text;
};

PreferenceStore::PreferenceStore(const std::string& path) : _path(path) {
    std::string reason;
    OpenResult r = TryOpen(path, reason);
    if (r == OpenResult::Ok && path != kMemory && sqlite3_db_readonly(_db, "main") == 1) {
        OpenReadOnlyCopy("\"" + path + "\" is read-only; this run's changes cannot be saved");
        return;
    }
    if (r == OpenResult::Ok) return;
    // A file in a folder that cannot be written (no room for the files SQLite keeps beside it)
    // can still be read: its values are the player's, never a first run's empty store.
    std::error_code ec;
    if (r == OpenResult::Unavailable && path != kMemory && fs::is_regular_file(path, ec)) {
        std::string readReason;
        if (TryOpen(path, readReason, OpenMode::ReadOnly) == OpenResult::Ok ||
            TryOpen(path, readReason, OpenMode::Immutable) == OpenResult::Ok) {
            OpenReadOnlyCopy("\"" + path + "\" cannot be written (" + reason + "); this run's changes cannot be saved");
            return;
        }
    }
    // Only a file that is plainly not ours is moved; a locked or unreadable one is left alone.
    if (r == OpenResult::Corrupt && path != kMemory && MoveAside(reason) && TryOpen(path, reason) == OpenResult::Ok)
        return;
    _problem = "cannot use \"" + path + "\" (" + reason + ")";
    Debug::LogError("Preferences: " + _problem + "; preferences are kept in memory for this run");
    _persistent = false;
    if (TryOpen(kMemory, reason) != OpenResult::Ok) throw PreferenceError("Preferences: no in-memory store: " + reason);
}

PreferenceStore::~PreferenceStore() {
    // The last chance for values held in memory to reach the file.
    if (_file && !RetrySaving())
        Debug::LogError("Preferences: \"" + _path + "\" still refuses writes; this run's later changes are lost");
    CloseDb();
}

void PreferenceStore::OpenReadOnlyCopy(const std::string& problem) {
    // Writes would fail on every step of play: play on from a copy of what the file holds.
    std::string reason;
    _persistent = false;
    _problem = problem;
    if (CopyToMemory(reason)) {
        Debug::LogError("Preferences: " + _problem + " (playing on from a copy in memory)");
        return;
    }
    _problem += " (and could not be read: " + reason + ")";
    Debug::LogError("Preferences: " + _problem + "; preferences are kept in memory for this run");
    if (TryOpen(kMemory, reason) != OpenResult::Ok) throw PreferenceError("Preferences: no in-memory store: " + reason);
}

PreferenceStore::OpenResult PreferenceStore::TryOpen(const std::string& path, std::string& reason, OpenMode mode) {
    CloseDb();
    bool corrupt = false;
    auto fault = [&] {
        int code = sqlite3_errcode(_db) & 0xff;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) corrupt = true;
        reason = sqlite3_errmsg(_db);
    };
    const bool writable = mode == OpenMode::ReadWrite;
    // An immutable file is read without the files beside it, which a read-only folder may lack.
    const std::string name = mode == OpenMode::Immutable ? ImmutableUri(path) : path;
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (mode == OpenMode::Immutable) flags |= SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(name.c_str(), &_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        CloseDb();
        return OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Long enough for another process's short write; a store held longer is played from memory.
    sqlite3_busy_timeout(_db, kBusyWaitMs);
    // quick_check reads every page, so a damaged or foreign file fails here rather than later.
    bool ok = Exec(_db, "PRAGMA synchronous=NORMAL;", reason);
    if (!ok) fault();
    if (ok) {
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
             sqlite3_step(st) == SQLITE_ROW;
        if (ok) {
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
        if (ok && rc != SQLITE_DONE) ok = false;
        if (!ok) fault();
        sqlite3_finalize(st);
        if (ok && tables == 0 && writable) {
            ok = Exec(_db, (std::string("BEGIN IMMEDIATE;") + kCreateTable + "PRAGMA user_version=1; COMMIT;").c_str(),
                      reason);
            if (!ok) fault();
        } else if (ok && tables > 0) {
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
    // The log is checkpointed every 64 pages (the default waits for 1000, about 4 MB) and cut
    // back to 256 KB when it restarts, so a long game does not grow it on the player's disk.
    if (ok && writable && !(path != kMemory && sqlite3_db_readonly(_db, "main") == 1)) {
        ok = Exec(_db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=64; PRAGMA journal_size_limit=262144;",
                  reason);
        if (!ok) fault();
    }
    // A file opened only to be copied into memory may lack the table; the copy gets it.
    if (ok && writable) {
        try {
            Prepare();
        } catch (const PreferenceError& e) {
            ok = false;
            reason = e.what();
        }
    }
    if (!ok) {
        CloseDb();
        return corrupt ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

bool PreferenceStore::CopyToMemory(std::string& reason) {
    sqlite3* mem = nullptr;
    if (sqlite3_open_v2(kMemory, &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        reason = mem ? sqlite3_errmsg(mem) : "no memory";
        sqlite3_close_v2(mem);
        return false;
    }
    sqlite3_backup* copy = sqlite3_backup_init(mem, "main", _db, "main");
    int rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(mem);
    if (copy) sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(mem);
        sqlite3_close_v2(mem);
        return false;
    }
    if (!Exec(mem, kCreateTable, reason)) {
        sqlite3_close_v2(mem);
        return false;
    }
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

void PreferenceStore::Prepare() {
    auto prep = [this](const char* sql, sqlite3_stmt*& out) {
        if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) != SQLITE_OK)
            throw PreferenceError(sqlite3_errmsg(_db));
    };
    prep(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type=excluded.type, value=excluded.value",
        _upsert);
    prep("SELECT type, value FROM prefs WHERE key=?1", _select);
    prep("DELETE FROM prefs WHERE key=?1", _delete);
    prep("DELETE FROM prefs", _deleteAll);
    prep("SELECT key, type, value FROM prefs ORDER BY key", _selectAll);
    prep("BEGIN IMMEDIATE", _begin);
    prep("COMMIT", _commit);
    prep("ROLLBACK", _rollback);
}

void PreferenceStore::CloseStatements() {
    for (auto* st : {&_upsert, &_select, &_delete, &_deleteAll, &_selectAll, &_begin, &_commit, &_rollback}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

void PreferenceStore::CloseDb() {
    CloseStatements();
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    if (_file) sqlite3_close_v2(_file);
    _file = nullptr;
}

bool PreferenceStore::MoveAside(const std::string& reason) {
    std::string base = _path + ".corrupt-" + engine::AppPaths::AsideStamp();
    std::string target = base;
    std::error_code ec;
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
        if (fs::exists(_path + suffix, ignore)) fs::rename(_path + suffix, target + suffix, ignore);
    }
    _movedAside = target;
    Debug::LogError("Preferences: \"" + _path + "\" is unreadable (" + reason + "); moved to \"" + target +
                    "\" and starting with empty preferences");
    return true;
}

void PreferenceStore::Fail(const char* what) const {
    throw PreferenceError(std::string("Preferences: ") + what + " failed on \"" + _path + "\": " + sqlite3_errmsg(_db));
}

int PreferenceStore::Step(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

int PreferenceStore::Apply(const Op& op) {
    sqlite3_stmt* st = _deleteAll;
    auto bindKey = [&] { sqlite3_bind_text(st, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC); };
    switch (op.kind) {
        case Op::Upsert:
            st = _upsert;
            bindKey();
            sqlite3_bind_int(st, 2, static_cast<int>(op.type));
            switch (op.type) {
                case PreferenceType::Int: sqlite3_bind_int(st, 3, op.intValue); break;
                case PreferenceType::Float: sqlite3_bind_double(st, 3, op.floatValue); break;
                case PreferenceType::String:
                    sqlite3_bind_text(st, 3, op.text.data(), static_cast<int>(op.text.size()), SQLITE_STATIC);
                    break;
            }
            break;
        case Op::Delete:
            st = _delete;
            bindKey();
            break;
        case Op::Clear: break;
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}

bool PreferenceStore::OnFile() const { return _persistent && _file == nullptr && _path != kMemory; }

bool PreferenceStore::HoldInMemory(const char* what, const std::string& why) {
    // The copy is what the file holds now: its last commit, since the refused one was rolled back.
    sqlite3* mem = nullptr;
    bool ok = sqlite3_open_v2(kMemory, &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* copy = sqlite3_backup_init(mem, "main", _db, "main");
        ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
        if (copy) sqlite3_backup_finish(copy);
    }
    if (!ok) {
        Debug::LogError(
            std::string("Preferences: ") + what + " failed on \"" + _path + "\" (" + why +
            ") and the store could not be copied into memory: " + (mem ? sqlite3_errmsg(mem) : "no memory"));
        sqlite3_close_v2(mem);
        return false;
    }
    CloseStatements();
    _file = _db;
    _db = mem;
    sqlite3_extended_result_codes(_db, 1);
    Prepare();
    // A retry must never hold up a step of play waiting for a lock.
    sqlite3_busy_timeout(_file, 0);
    _persistent = false;
    _problem = "cannot save to \"" + _path + "\" (" + why +
               "); playing on with this run's changes kept in memory, saved as soon as the file takes them";
    Debug::LogError(std::string("Preferences: ") + what + " failed: " + _problem);
    _nextRetry = std::chrono::steady_clock::now() + _retryInterval;
    _notifyPending = true;
    return true;
}

bool PreferenceStore::RetrySaving() {
    std::lock_guard lock(_mutex);
    if (!_file) return _persistent;
    if (_inBatch) return false;
    _nextRetry = std::chrono::steady_clock::now() + _retryInterval;
    // The whole held store replaces the file's in one transaction, raw values as they are.
    std::string reason;
    bool ok = Exec(_file, "BEGIN IMMEDIATE; DELETE FROM prefs;", reason);
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(_db, "SELECT key, type, value FROM prefs", -1, &read, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(_file, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert, nullptr) ==
             SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(read)) == SQLITE_ROW) {
        for (int i = 0; i < 3; ++i) sqlite3_bind_value(insert, i + 1, sqlite3_column_value(read, i));
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    ok = ok && Exec(_file, "COMMIT;", reason);
    if (!ok) {
        if (!sqlite3_get_autocommit(_file)) Exec(_file, "ROLLBACK;", reason);
        return false;
    }
    CloseStatements();
    sqlite3_close_v2(_db);
    _db = _file;
    _file = nullptr;
    sqlite3_busy_timeout(_db, kBusyWaitMs);
    Prepare();
    _persistent = true;
    _problem.clear();
    Debug::Log("Preferences: the values held in memory are saved to \"" + _path + "\" again");
    if (_commitObserver) _commitObserver();
    return true;
}

void PreferenceStore::StopWriting(const std::string& why) {
    std::lock_guard lock(_mutex);
    if (_inBatch) throw PreferenceError("Preferences: the store cannot stop writing inside a batch");
    if (_path == kMemory) return;
    if (_file) {
        // Already on a copy in memory: the file is only let go.
        sqlite3_close_v2(_file);
        _file = nullptr;
        _persistent = false;
        _problem = why;
        Debug::LogError("Preferences: " + _problem + " (playing on from a copy in memory)");
    } else if (_persistent) {
        OpenReadOnlyCopy(why);
    }
}

void PreferenceStore::MaybeRetry() {
    if (_file && !_inBatch && std::chrono::steady_clock::now() >= _nextRetry) RetrySaving();
}

void PreferenceStore::NotifyProblem() {
    if (!_notifyPending || _inBatch) return;
    _notifyPending = false;
    if (_notified || !_problemObserver) return;
    _notified = true;
    auto observer = _problemObserver;
    try {
        observer(_problem);
    } catch (const std::exception& e) {
        // The write itself is done; a failing report must not undo it.
        Debug::LogError(std::string("Preferences: reporting a store problem failed: ") + e.what());
    }
}

void PreferenceStore::Batch(const std::function<void()>& writes) {
    std::lock_guard lock(_mutex);
    if (_inBatch) {  // already inside one: the outer batch commits
        writes();
        return;
    }
    MaybeRetry();
    if (Step(_begin) != SQLITE_DONE) {
        const std::string why = sqlite3_errmsg(_db);
        if (!OnFile() || !HoldInMemory("starting a batch", why) || Step(_begin) != SQLITE_DONE)
            throw PreferenceError("Preferences: starting a batch failed on \"" + _path + "\": " + why);
    }
    _inBatch = true;
    _batchOps.clear();
    try {
        writes();
    } catch (...) {
        _inBatch = false;
        _batchOps.clear();
        if (!sqlite3_get_autocommit(_db)) Step(_rollback);
        NotifyProblem();
        throw;
    }
    _inBatch = false;
    if (Step(_commit) != SQLITE_DONE) {
        const std::string why = sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) Step(_rollback);
        // The file keeps its last commit; the whole batch goes to the copy in memory instead.
        bool held = OnFile() && HoldInMemory("saving a batch", why) && Step(_begin) == SQLITE_DONE;
        for (const Op& op : _batchOps) held = held && Apply(op) == SQLITE_DONE;
        held = held && Step(_commit) == SQLITE_DONE;
        _batchOps.clear();
        if (!held) throw PreferenceError("Preferences: saving a batch failed on \"" + _path + "\": " + why);
        NotifyProblem();
        return;
    }
    _batchOps.clear();
    if (_commitObserver && !_file) _commitObserver();
    NotifyProblem();
}

void PreferenceStore::Write(const Op& op, const char* what) {
    if (_inBatch) {
        if (Apply(op) == SQLITE_DONE) {
            if (OnFile()) _batchOps.push_back(op);
            return;
        }
        const std::string why = sqlite3_errmsg(_db);
        if (!OnFile())
            throw PreferenceError(std::string("Preferences: ") + what + " failed on \"" + _path + "\": " + why);
        if (!sqlite3_get_autocommit(_db)) Step(_rollback);
        // The batch goes on in memory from where it was: its earlier writes first, then this one.
        bool held = HoldInMemory(what, why) && Step(_begin) == SQLITE_DONE;
        for (const Op& earlier : _batchOps) held = held && Apply(earlier) == SQLITE_DONE;
        held = held && Apply(op) == SQLITE_DONE;
        _batchOps.clear();
        if (!held) throw PreferenceError(std::string("Preferences: ") + what + " failed on \"" + _path + "\": " + why);
        return;
    }
    MaybeRetry();
    int rc = Step(_begin);
    if (rc == SQLITE_DONE) {
        rc = Apply(op);
        if (rc == SQLITE_DONE) rc = Step(_commit);
    }
    if (rc == SQLITE_DONE) {
        if (_commitObserver && !_file) _commitObserver();
        NotifyProblem();
        return;
    }
    const std::string why = sqlite3_errmsg(_db);
    if (!sqlite3_get_autocommit(_db)) Step(_rollback);
    if (OnFile() && HoldInMemory(what, why) && Apply(op) == SQLITE_DONE) {
        NotifyProblem();
        return;
    }
    throw PreferenceError(std::string("Preferences: ") + what + " failed on \"" + _path + "\": " + why);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    Op op;
    op.key = key;
    op.type = PreferenceType::Int;
    op.intValue = value;
    Write(op, "saving an int");
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    Op op;
    op.key = key;
    op.type = PreferenceType::Float;
    op.floatValue = static_cast<double>(value);
    Write(op, "saving a float");
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    Op op;
    op.key = key;
    op.type = PreferenceType::String;
    op.text = value;
    Write(op, "saving a string");
}

bool PreferenceStore::Find(const std::string& key, Row& row) const {
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_select);
    bool found = rc == SQLITE_ROW;
    if (found) {
        row.type = static_cast<PreferenceType>(sqlite3_column_int(_select, 0));
        switch (row.type) {
            case PreferenceType::Int: row.intValue = sqlite3_column_int(_select, 1); break;
            case PreferenceType::Float: row.floatValue = sqlite3_column_double(_select, 1); break;
            case PreferenceType::String: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select, 1));
                row.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(_select, 1)));
                break;
            }
        }
    }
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
    Op op;
    op.kind = Op::Delete;
    op.key = key;
    Write(op, "deleting a key");
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    Op op;
    op.kind = Op::Clear;
    Write(op, "deleting all keys");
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
    if (rc != SQLITE_DONE) Fail("listing");
    return out;
}

}  // namespace engine
