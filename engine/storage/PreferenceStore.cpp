#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/storage/AppPaths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kMemory = ":memory:";

std::function<void()> g_recoveryObserver;

constexpr int kBusyWaitMs = 1000;
// The store's shape; user_version 2 marks a store whose every row carries its check value.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, sum INTEGER);";
constexpr int kCheckedVersion = 2;
constexpr const char* kMarkChecked = "PRAGMA user_version=2;";
// A file this short cannot hold a database page; SQLite would take it as a new, empty store.
constexpr std::uintmax_t kMinStoreBytes = 512;
// A damaged file larger than this is not read whole to find what it still holds.
constexpr std::uintmax_t kMaxRescueBytes = 64u << 20;
// Keys named in a report; the rest are counted.
constexpr std::size_t kKeysNamed = 8;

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

// prefsum(key, type, value): FNV-1a over each argument's storage class and bytes. A changed byte
// of a row changes it; SQLite itself checks only the structure of the file, not the values.
void PrefSum(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    auto mix64 = [&mix](std::uint64_t v) {
        unsigned char b[8];
        for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
        mix(b, 8);
    };
    for (int i = 0; i < argc; ++i) {
        const int t = sqlite3_value_type(argv[i]);
        const auto tag = static_cast<unsigned char>(t);
        mix(&tag, 1);
        switch (t) {
            case SQLITE_INTEGER: mix64(static_cast<std::uint64_t>(sqlite3_value_int64(argv[i]))); break;
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(argv[i]);
                std::uint64_t bits = 0;
                std::memcpy(&bits, &d, sizeof bits);
                mix64(bits);
                break;
            }
            case SQLITE_TEXT: {
                const unsigned char* text = sqlite3_value_text(argv[i]);
                const auto n = static_cast<std::size_t>(sqlite3_value_bytes(argv[i]));
                mix64(n);
                if (text) mix(text, n);
                break;
            }
            case SQLITE_BLOB: {
                const auto* blob = static_cast<const unsigned char*>(sqlite3_value_blob(argv[i]));
                const auto n = static_cast<std::size_t>(sqlite3_value_bytes(argv[i]));
                mix64(n);
                if (blob) mix(blob, n);
                break;
            }
            default: break;
        }
    }
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(h));
}

// Every connection of the store: extended codes and the check function its statements use.
int Connect(const std::string& name, int flags, sqlite3*& db) {
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(db, 1);
    return sqlite3_create_function(db, "prefsum", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, PrefSum, nullptr,
                                   nullptr);
}

int UserVersion(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int v = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return v;
}

// The columns of the prefs table, as "key,type,value," ("" without the table).
std::string PrefsColumns(sqlite3* db) {
    std::string columns;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            columns += std::string(name ? name : "") + ",";
        }
    }
    sqlite3_finalize(st);
    return columns;
}

constexpr const char* kOldColumns = "key,type,value,";
constexpr const char* kColumns = "key,type,value,sum,";

// A store written before rows carried their check value gets one for each row it holds.
bool AddCheckValues(sqlite3* db, std::string& reason) {
    if (PrefsColumns(db) != kOldColumns) return true;
    const std::string sql = std::string(
                                "BEGIN IMMEDIATE; ALTER TABLE prefs ADD COLUMN sum INTEGER; "
                                "UPDATE prefs SET sum=prefsum(key, type, value); ") +
                            kMarkChecked + " COMMIT;";
    return Exec(db, sql.c_str(), reason) || (Exec(db, "ROLLBACK;", reason), false);
}

// A message of SQLite's as one line of a report: damage can put any bytes in the names it quotes.
std::string OneLine(std::string text) {
    const std::string banner = "*** in database main ***";
    if (text.rfind(banner, 0) == 0) text.erase(0, banner.size());
    std::string out;
    for (unsigned char c : text) {
        if (c == '\n') {
            if (!out.empty()) out += "; ";
        } else {
            out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
        }
    }
    return out.size() > 300 ? out.substr(0, 300) + "..." : out;
}

// A key as it may stand in a report: damage can leave any bytes in it.
std::string Printable(const std::string& key) {
    std::string out;
    for (unsigned char c : key.substr(0, 40)) out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    return key.size() > 40 ? out + "..." : out;
}

std::string KeyList(const std::vector<std::string>& keys) {
    std::string out;
    for (std::size_t i = 0; i < keys.size() && i < kKeysNamed; ++i) out += (i ? ", " : "") + Printable(keys[i]);
    if (keys.size() > kKeysNamed) out += " and " + std::to_string(keys.size() - kKeysNamed) + " more";
    return out;
}

// Reads every row once and compares it with its check value: the keys of the rows that fail, or
// a read error in `reason`.
// Whether the row a statement stands on keeps its check value, the stored one in column `sum`
// and the one worked out again in column `sum` + 1. A row without one passes only in a store from
// before the check values (`strict` false), and every row of a store without the column passes.
bool RowPasses(sqlite3_stmt* row, int sum, bool checked, bool strict) {
    if (!checked) return true;
    if (sqlite3_column_type(row, sum) == SQLITE_NULL) return !strict;
    return sqlite3_column_int64(row, sum) == sqlite3_column_int64(row, sum + 1);
}

bool CheckRows(sqlite3* db, std::vector<std::string>& bad, std::string& reason) {
    const bool checked = PrefsColumns(db) == kColumns;
    const bool strict = UserVersion(db) >= kCheckedVersion;
    sqlite3_stmt* st = nullptr;
    const char* sql = checked ? "SELECT key, sum, prefsum(key, type, value) FROM prefs"
                              : "SELECT key, NULL, prefsum(key, type, value) FROM prefs";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!RowPasses(st, 1, checked, strict)) {
            auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            bad.emplace_back(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        }
    }
    if (rc != SQLITE_DONE) reason = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// What a damaged file still holds: the rows that read and pass their check (rows of a store
// from before the check values are taken as they read), copied into `into` (a fresh prefs
// table), and every key the file names, in the table or in its key index.
struct Rescue {
    std::set<std::string> kept;
    std::set<std::string> named;
};

void RescueRows(sqlite3* from, sqlite3* into, Rescue& rescue) {
    const std::string columns = PrefsColumns(from);
    if (columns != kColumns && columns != kOldColumns) return;
    const bool checked = columns == kColumns;
    const bool strict = UserVersion(from) >= kCheckedVersion;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(into,
                           "INSERT OR IGNORE INTO prefs(key, type, value, sum) VALUES(?1, ?2, ?3, prefsum(?1, ?2, ?3))",
                           -1, &insert, nullptr) != SQLITE_OK)
        return;
    auto take = [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return;
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        rescue.named.insert(key);
        if (!RowPasses(row, 3, checked, strict) || rescue.kept.count(key)) return;
        for (int i = 0; i < 3; ++i) sqlite3_bind_value(insert, i + 1, sqlite3_column_value(row, i));
        if (sqlite3_step(insert) == SQLITE_DONE) rescue.kept.insert(key);
        sqlite3_reset(insert);
    };
    const std::string select = std::string("SELECT key, type, value, ") + (checked ? "sum" : "NULL") +
                               ", prefsum(key, type, value) FROM prefs";
    // The whole table in order, as far as it reads.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(from, select.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) take(st);
    sqlite3_finalize(st);
    // Past a damaged part of the table: each key its index names, looked up on its own.
    std::vector<std::string> keys;
    if (sqlite3_prepare_v2(from, "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key", -1, &st,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            if (sqlite3_column_type(st, 0) == SQLITE_TEXT)
                keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                  static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(from, (select + " WHERE key=?1").c_str(), -1, &st, nullptr) == SQLITE_OK) {
        for (const auto& key : keys) {
            rescue.named.insert(key);
            if (rescue.kept.count(key)) continue;
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) take(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    sqlite3_finalize(insert);
}

// The first page of a fresh store of that page size and shape: the file header and the schema
// that every store of the game has, its table at page 2 and its key index at page 3 (SQLite gives
// them those pages when the table is made in an empty file, and they never move).
std::string FirstPage(unsigned pageSize, bool checked) {
    sqlite3* mem = nullptr;
    std::string page;
    std::string reason;
    const std::string sql =
        "PRAGMA page_size=" + std::to_string(pageSize) + ";" +
        (checked ? std::string(kCreateTable) + kMarkChecked
                 : "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);");
    if (sqlite3_open_v2(kMemory, &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        Exec(mem, sql.c_str(), reason)) {
        sqlite3_int64 size = 0;
        unsigned char* bytes = sqlite3_serialize(mem, "main", &size, 0);
        if (bytes && size >= pageSize) page.assign(reinterpret_cast<const char*>(bytes), pageSize);
        sqlite3_free(bytes);
    }
    sqlite3_close_v2(mem);
    return page;
}

// The rows of a file whose first page is damaged (its header, or the schema that says where the
// table is), read from a copy in memory that has a fresh store's first page instead, for each
// page size the file may have. Only rows that pass their check are taken, so a guess that is
// wrong reads nothing; a store from before the check values is read so only when its header
// still says it is one.
void RescueBehindFirstPage(const std::string& path, sqlite3* into, Rescue& rescue) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size < kMinStoreBytes || size > kMaxRescueBytes) return;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() != size) return;
    const auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    unsigned stated = (byte(16) << 8) | byte(17);
    if (stated == 1) stated = 65536;
    const bool old = ((byte(60) << 24) | (byte(61) << 16) | (byte(62) << 8) | byte(63)) < kCheckedVersion;
    std::vector<unsigned> sizes{stated, 4096};
    for (unsigned s = 512; s <= 65536; s *= 2) sizes.push_back(s);
    std::set<unsigned> tried;
    for (bool checked : {true, false}) {
        if (!checked && !old) break;
        tried.clear();
        for (unsigned pageSize : sizes) {
            if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) || bytes.size() % pageSize ||
                bytes.size() < std::size_t{3} * pageSize || !tried.insert(pageSize).second)
                continue;
            const std::string first = FirstPage(pageSize, checked);
            if (first.size() != pageSize) continue;
            auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
            if (!copy) return;
            std::memcpy(copy, bytes.data(), bytes.size());
            std::memcpy(copy, first.data(), pageSize);
            // The page count the fresh header states is its own; the file's size counts here.
            const auto pages = static_cast<std::uint32_t>(bytes.size() / pageSize);
            for (int i = 0; i < 4; ++i) copy[28 + i] = static_cast<unsigned char>(pages >> (8 * (3 - i)));
            sqlite3* mem = nullptr;
            if (Connect(kMemory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, mem) != SQLITE_OK) {
                sqlite3_free(copy);
            } else if (sqlite3_deserialize(mem, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                                           static_cast<sqlite3_int64>(bytes.size()),
                                           SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
                       SQLITE_OK) {  // the buffer is SQLite's now, also when this fails
                RescueRows(mem, into, rescue);
            }
            sqlite3_close_v2(mem);
            if (!rescue.kept.empty()) return;
        }
    }
}
// Why the header of a database file holds a value SQLite cannot work with ("" when it holds
// none): a version, page size, schema format or text encoding that no store of the game has,
// which would leave the file unreadable or read-only as a whole.
std::string HeaderFault(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[100];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || std::memcmp(h, "SQLite format 3", 16) != 0) return "";
    const auto be32 = [&h](int at) {
        return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
               h[at + 3];
    };
    const unsigned pageSize = (h[16] << 8) | h[17];
    if (pageSize != 1 && (pageSize < 512 || (pageSize & (pageSize - 1)))) return "its header states no page size";
    if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2) return "its header states an unknown file format";
    if (be32(44) > 4) return "its header states an unknown schema format";
    if (be32(56) > 3) return "its header states an unknown text encoding";
    return "";
}

// Every row of `from` into `into` (in place of all it held, when `replace`), check values as
// they are, in one transaction.
bool CopyRows(sqlite3* from, sqlite3* into, std::string& reason, bool replace = false) {
    std::string ignored;
    if (!Exec(into, replace ? "BEGIN IMMEDIATE; DELETE FROM prefs;" : "BEGIN IMMEDIATE;", reason)) {
        if (!sqlite3_get_autocommit(into)) Exec(into, "ROLLBACK;", ignored);
        return false;
    }
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_prepare_v2(from, "SELECT key, type, value, sum FROM prefs", -1, &read, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(into, "INSERT INTO prefs(key, type, value, sum) VALUES(?1, ?2, ?3, ?4)", -1, &insert,
                                 nullptr) == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(read)) == SQLITE_ROW) {
        for (int i = 0; i < 4; ++i) sqlite3_bind_value(insert, i + 1, sqlite3_column_value(read, i));
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    ok = ok && rc == SQLITE_DONE;
    if (!ok) reason = sqlite3_errmsg(into);
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    ok = ok && Exec(into, "COMMIT;", reason);
    if (!ok && !sqlite3_get_autocommit(into)) Exec(into, "ROLLBACK;", ignored);
    return ok;
}
// The rows read back, as a store file of their own beside the bad one at `path` (a rollback
// journal, so that the file is whole once closed); "" when it cannot be made.
std::string StageRescued(const std::string& path, sqlite3* rescued) {
    std::string staged = path + ".rescued";
    auto clear = [&staged] {
        std::error_code ignore;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(staged + suffix, ignore);
    };
    clear();
    sqlite3* db = nullptr;
    std::string reason;
    const bool ok = Connect(staged, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db) == SQLITE_OK &&
                    Exec(db, (std::string(kCreateTable) + kMarkChecked).c_str(), reason) &&
                    CopyRows(rescued, db, reason);
    const bool closed = sqlite3_close(db) == SQLITE_OK;
    if (ok && closed) return staged;
    clear();
    return "";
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
    const bool onDisk = path != kMemory;
    // A FIFO beside the store (or as the store) would block the open for good; a folder would
    // refuse every write.
    if (onDisk && !MoveHostileFiles()) {
        _problem = "cannot use \"" + path + "\" (a file SQLite keeps beside it is not a regular file)";
        Report(_problem + "; preferences are kept in memory for this run");
        _persistent = false;
        if (TryOpen(kMemory, reason) != OpenResult::Ok)
            throw PreferenceError("Preferences: no in-memory store: " + reason);
        return;
    }
    std::error_code ec;
    OpenResult r = OpenResult::Ok;
    if (onDisk && fs::is_regular_file(path, ec)) {
        const auto size = fs::file_size(path, ec);
        const auto log = fs::file_size(path + "-wal", ec);
        const bool logged = !ec && log > 0;
        if (size == 0 && !logged) _foundEmpty = true;
        if (size > 0 && size < kMinStoreBytes && !logged) {
            r = OpenResult::Corrupt;
            reason = "only " + std::to_string(size) + " byte" + (size == 1 ? "" : "s") + " long";
        } else if (std::string fault = HeaderFault(path); !fault.empty()) {
            r = OpenResult::Corrupt;
            reason = fault;
        }
    }
    if (r == OpenResult::Ok) r = TryOpen(path, reason);
    if (r == OpenResult::Ok && onDisk && sqlite3_db_readonly(_db, "main") == 1) {
        OpenReadOnlyCopy("\"" + path + "\" is read-only; this run's changes cannot be saved");
        return;
    }
    if (r == OpenResult::Ok) return;
    // A file that cannot be written as it opens (a full disk, a folder without room for the files
    // SQLite keeps beside it) can still be read: its values are the player's, never a first run's
    // empty store, and they are saved once the file takes writes.
    if (r == OpenResult::Unavailable && onDisk && fs::is_regular_file(path, ec)) {
        std::string readReason;
        if (TryOpen(path, readReason, OpenMode::ReadOnly) == OpenResult::Ok ||
            TryOpen(path, readReason, OpenMode::Immutable) == OpenResult::Ok) {
            HoldFromOpen(reason);
            return;
        }
    }
    // Only a file that is plainly not ours, or damaged, is moved; a locked or unreadable one is
    // left alone.
    if (r == OpenResult::Corrupt && onDisk && RecoverDamaged(reason)) return;
    _problem = "cannot use \"" + path + "\" (" + reason + ")";
    Report(_problem + "; preferences are kept in memory for this run");
    _persistent = false;
    if (TryOpen(kMemory, reason) != OpenResult::Ok) throw PreferenceError("Preferences: no in-memory store: " + reason);
}

PreferenceStore::~PreferenceStore() {
    // The last chance for values held in memory to reach the file.
    if (holdingWrites() && !RetrySaving())
        Debug::LogError("Preferences: \"" + _path + "\"" +
                        (_reopen ? " still cannot be written; this run's changes are lost"
                                 : " still refuses writes; this run's later changes are lost"));
    CloseDb();
}

void PreferenceStore::Report(const std::string& text) {
    Debug::LogError("Preferences: " + text);
    AddToOpenReport(text);
}

bool PreferenceStore::MoveHostileFiles() {
    bool ok = true;
    std::vector<std::string> names;
    for (const char* suffix : kCompanions) names.push_back(_path + suffix);
    names.push_back(_path);
    for (const auto& name : names) {
        struct stat st {};
        // stat opens nothing: a FIFO is seen without blocking on it.
        // A folder in the store's own place goes aside too, renamed whole with what it holds:
        // left there, it would keep every later run in memory.
        if (stat(name.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        const char* kind = S_ISFIFO(st.st_mode)   ? "a FIFO"
                           : S_ISDIR(st.st_mode)  ? "a folder"
                           : S_ISSOCK(st.st_mode) ? "a socket"
                                                  : "a device";
        std::string target = name + ".unreadable-" + AppPaths::AsideStamp();
        std::error_code ec;
        for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n)
            target = name + ".unreadable-" + AppPaths::AsideStamp() + "-" + std::to_string(n);
        fs::rename(name, target, ec);
        std::string text = "\"" + name + "\" is ";
        text += kind;
        text += ", not a regular file";
        if (ec) {
            text += ", and could not be moved aside: ";
            text += ec.message();
            ok = false;
        } else {
            text += "; moved to \"";
            text += target;
            text += '"';
            if (name == _path) _movedAside = target;
        }
        Report(text);
    }
    return ok;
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

void PreferenceStore::HoldFromOpen(const std::string& why) {
    // _db is the file opened for reading only: its whole content goes to memory, and a retry that
    // opens the file for writing saves it back with this run's changes.
    std::string reason;
    if (!CopyToMemory(reason)) {
        OpenReadOnlyCopy("\"" + _path + "\" cannot be written (" + why + ")");
        return;
    }
    _persistent = false;
    _reopen = true;
    _notified = true;  // the start reports the problem itself
    _problem = "\"" + _path + "\" cannot be written (" + why +
               "); playing on with this run's changes kept in memory, saved as soon as the file takes them";
    Debug::LogError("Preferences: " + _problem);
    _nextRetry = std::chrono::steady_clock::now() + _retryInterval;
}

PreferenceStore::OpenResult PreferenceStore::OpenFile(const std::string& path, OpenMode mode, sqlite3*& out,
                                                      std::string& reason) {
    out = nullptr;
    sqlite3* db = nullptr;
    bool corrupt = false;
    auto fault = [&] {
        int code = sqlite3_errcode(db) & 0xff;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) corrupt = true;
        reason = OneLine(sqlite3_errmsg(db));
    };
    const bool writable = mode == OpenMode::ReadWrite;
    // An immutable file is read without the files beside it, which a read-only folder may lack.
    const std::string name = mode == OpenMode::Immutable ? ImmutableUri(path) : path;
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    if (mode == OpenMode::Immutable) flags |= SQLITE_OPEN_URI;
    if (Connect(name, flags, db) != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return OpenResult::Unavailable;
    }
    // Long enough for another process's short write; a store held longer is played from memory.
    sqlite3_busy_timeout(db, kBusyWaitMs);
    bool ok = Exec(db, "PRAGMA synchronous=NORMAL;", reason);
    if (!ok) fault();
    // The structure of every page, and the key index against the table: a damaged or foreign file
    // fails here rather than later, in the middle of play.
    if (ok) {
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
             sqlite3_step(st) == SQLITE_ROW;
        if (ok) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ok = text && std::string(text) == "ok";
            if (!ok) {
                corrupt = true;
                reason = "integrity check: " + OneLine(text ? text : "?");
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
        int rc = SQLITE_DONE;
        ok = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr) == SQLITE_OK;
        while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++tables;
            auto* table = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (table && std::string(table) == "prefs") hasPrefs = true;
        }
        if (ok && rc != SQLITE_DONE) ok = false;
        if (!ok) fault();
        sqlite3_finalize(st);
        if (ok && tables == 0 && writable) {
            ok = Exec(db, (std::string("BEGIN IMMEDIATE;") + kCreateTable + kMarkChecked + " COMMIT;").c_str(), reason);
            if (!ok) fault();
        } else if (ok && tables > 0) {
            const std::string columns = hasPrefs ? PrefsColumns(db) : "";
            if (columns != kColumns && columns != kOldColumns) {
                ok = false;
                corrupt = true;
                reason = "not a preference store (unexpected tables or columns)";
            }
        }
    }
    // Every row read once against its check value.
    if (ok) {
        std::vector<std::string> bad;
        ok = CheckRows(db, bad, reason);
        if (!ok) fault();
        if (ok && !bad.empty()) {
            ok = false;
            corrupt = true;
            reason = std::to_string(bad.size()) + " stored value" + (bad.size() == 1 ? " fails its" : "s fail their") +
                     " check (" + KeyList(bad) + ")";
        }
    }
    const bool readOnly = !writable || (path != kMemory && sqlite3_db_readonly(db, "main") == 1);
    if (ok && !readOnly) {
        ok = AddCheckValues(db, reason);
        if (!ok) fault();
    }
    // Only a file known to be ours is switched to a write-ahead log. A commit there is in the log
    // file before it returns, so a kill loses nothing; with synchronous=NORMAL only checkpoints
    // sync, which keeps the game's frequent small writes (a clock value every 15 game minutes)
    // off the disk's sync path.
    // A read-only file keeps its journal mode: changing it would be a write.
    // The log is checkpointed every 16 pages (the default waits for 1000, about 4 MB) and cut
    // back to 64 KB when it restarts, and each batch (a night's or a morning's save) empties it:
    // on a small disk a day file must still find room beside the store.
    if (ok && !readOnly) {
        ok =
            Exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=16; PRAGMA journal_size_limit=65536;", reason);
        if (!ok) fault();
    }
    if (!ok) {
        sqlite3_close_v2(db);
        return corrupt ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    out = db;
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::TryOpen(const std::string& path, std::string& reason, OpenMode mode) {
    CloseDb();
    OpenResult r = OpenFile(path, mode, _db, reason);
    // A file opened only to be copied into memory may lack the table; the copy gets it.
    if (r == OpenResult::Ok && mode == OpenMode::ReadWrite) {
        try {
            Prepare();
        } catch (const PreferenceError& e) {
            reason = e.what();
            CloseDb();
            return OpenResult::Unavailable;
        }
    }
    return r;
}

bool PreferenceStore::CopyToMemory(std::string& reason) {
    sqlite3* mem = nullptr;
    if (Connect(kMemory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, mem) != SQLITE_OK) {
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
    if (!Exec(mem, kCreateTable, reason) || !AddCheckValues(mem, reason)) {
        sqlite3_close_v2(mem);
        return false;
    }
    CloseDb();
    _db = mem;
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
        "INSERT INTO prefs(key, type, value, sum) VALUES(?1, ?2, ?3, prefsum(?1, ?2, ?3)) "
        "ON CONFLICT(key) DO UPDATE SET type=excluded.type, value=excluded.value, sum=excluded.sum",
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

void PreferenceStore::SetRecoveryObserver(std::function<void()> observer) { g_recoveryObserver = std::move(observer); }

bool PreferenceStore::MoveAside(const std::string& reason, const std::string& replacement, bool& placed) {
    placed = false;
    std::string base = _path + ".corrupt-" + engine::AppPaths::AsideStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    // With a replacement the bad file keeps its place until the replacement takes it in one
    // rename: a kill in between leaves the bad file to be recovered again, never a store without
    // the values read back.
    if (g_recoveryObserver) g_recoveryObserver();
    const bool linked = !replacement.empty() && link(_path.c_str(), target.c_str()) == 0;
    if (!linked) fs::rename(_path, target, ec);
    if (ec) {
        Report("\"" + _path + "\" is unreadable (" + reason + ") and could not be moved aside: " + ec.message());
        return false;
    }
    // A leftover journal must not be replayed into the fresh file.
    for (const char* suffix : kCompanions) {
        std::error_code ignore;
        if (fs::exists(_path + suffix, ignore)) fs::rename(_path + suffix, target + suffix, ignore);
    }
    _movedAside = target;
    if (!replacement.empty()) {
        fs::rename(replacement, _path, ec);
        placed = !ec;
        if (!placed && linked) fs::remove(_path, ec);  // it is kept under its new name
    }
    return true;
}

bool PreferenceStore::RecoverDamaged(const std::string& reason) {
    // What the file still holds is read before it moves: the rows that pass their check start the
    // fresh store, and the report names what was lost.
    sqlite3* rescued = nullptr;
    std::string why;
    if (Connect(kMemory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rescued) != SQLITE_OK ||
        !Exec(rescued, kCreateTable, why)) {
        sqlite3_close_v2(rescued);
        return false;
    }
    Rescue rescue;
    sqlite3* damaged = nullptr;
    if (Connect(_path, SQLITE_OPEN_READONLY, damaged) == SQLITE_OK) {
        sqlite3_busy_timeout(damaged, kBusyWaitMs);
        RescueRows(damaged, rescued, rescue);
    }
    sqlite3_close_v2(damaged);
    if (rescue.kept.empty()) RescueBehindFirstPage(_path, rescued, rescue);
    for (const auto& key : rescue.named)
        if (!rescue.kept.count(key)) _lostKeys.push_back(key);
    const std::size_t kept = rescue.kept.size();
    std::string text = "\"" + _path + "\" is unreadable (" + reason + ")";
    bool placed = false;
    bool ok = MoveAside(reason, kept == 0 ? "" : StageRescued(_path, rescued), placed);
    if (ok) {
        text += "; moved to \"" + _movedAside + "\"";
        ok = TryOpen(_path, why) == OpenResult::Ok && (kept == 0 || placed || CopyRows(rescued, _db, why));
    } else {
        why = "it could not be moved aside";
    }
    text += kept == 0 ? std::string("; nothing in it could be read back")
                      : "; " + std::to_string(kept) + " value" + (kept == 1 ? "" : "s") + " read back";
    if (!_lostKeys.empty()) text += " (lost: " + KeyList(_lostKeys) + ")";
    if (ok) {
        sqlite3_close_v2(rescued);
        Report(text);
        return true;
    }
    // No fresh file: the values read back are played on from memory.
    CloseDb();
    _db = rescued;
    Prepare();
    _persistent = false;
    _problem = "cannot use \"" + _path + "\" (" + why + "); preferences are kept in memory for this run";
    Report(text + "; " + _problem);
    return true;
}

void PreferenceStore::Fail(const char* what) const {
    Throw(std::string(what) + " failed on \"" + _path + "\": " + sqlite3_errmsg(_db));
}

void PreferenceStore::Throw(const std::string& text) const {
    // The game may record the failure only into this store; the log has it in any case.
    Debug::LogError("Preferences: " + text);
    throw PreferenceError("Preferences: " + text);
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
    bool ok = Connect(kMemory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, mem) == SQLITE_OK;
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
    if (!_file && !_reopen) return _persistent;
    if (_inBatch) return false;
    _nextRetry = std::chrono::steady_clock::now() + _retryInterval;
    std::string reason;
    if (!_file) {
        // The file refused to open for writing: it is opened again, and checked again, first.
        sqlite3* file = nullptr;
        if (OpenFile(_path, OpenMode::ReadWrite, file, reason) != OpenResult::Ok) return false;
        if (sqlite3_db_readonly(file, "main") == 1) {
            sqlite3_close_v2(file);
            return false;
        }
        sqlite3_busy_timeout(file, 0);
        _file = file;
        _reopen = false;
    }
    // The whole held store replaces the file's in one transaction, raw values as they are.
    if (!CopyRows(_db, _file, reason, true)) return false;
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
    if (_file || _reopen) {
        // Already on a copy in memory: the file is only let go.
        if (_file) sqlite3_close_v2(_file);
        _file = nullptr;
        _reopen = false;
        _persistent = false;
        _problem = why;
        Debug::LogError("Preferences: " + _problem + " (playing on from a copy in memory)");
    } else if (_persistent) {
        OpenReadOnlyCopy(why);
    }
}

void PreferenceStore::MaybeRetry() {
    if (holdingWrites() && !_inBatch && std::chrono::steady_clock::now() >= _nextRetry) RetrySaving();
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
            Throw("starting a batch failed on \"" + _path + "\": " + why);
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
        if (!held) Throw("saving a batch failed on \"" + _path + "\": " + why);
        NotifyProblem();
        return;
    }
    _batchOps.clear();
    if (OnFile()) {
        // Best effort: a log that cannot be emptied now is emptied by a later checkpoint.
        std::string ignored;
        Exec(_db, "PRAGMA wal_checkpoint(TRUNCATE);", ignored);
    }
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
        if (!OnFile()) Throw(std::string(what) + " failed on \"" + _path + "\": " + why);
        if (!sqlite3_get_autocommit(_db)) Step(_rollback);
        // The batch goes on in memory from where it was: its earlier writes first, then this one.
        bool held = HoldInMemory(what, why) && Step(_begin) == SQLITE_DONE;
        for (const Op& earlier : _batchOps) held = held && Apply(earlier) == SQLITE_DONE;
        held = held && Apply(op) == SQLITE_DONE;
        _batchOps.clear();
        if (!held) Throw(std::string(what) + " failed on \"" + _path + "\": " + why);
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
    Throw(std::string(what) + " failed on \"" + _path + "\": " + why);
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
    // A listing that breaks off throws and drops the entries gathered so far, so the caller does
    // not get a partial list.
    if (rc != SQLITE_DONE) Fail("listing");
    return out;
}

}  // namespace engine
