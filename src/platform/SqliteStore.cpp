// The SQLite key-value store: opening with lock and corruption handling, and one durable
// transaction per write.
#include "platform/SqliteStore.h"

#include "platform/FileLock.h"
#include "platform/Fnv1a.h"
#include "platform/Log.h"
#include "platform/SaveHealth.h"

#include <fmt/chrono.h>
#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace {
constexpr const char* kStoreFileName = "orvane.db";
constexpr const char* kLockFileName = "orvane.lock";

// The value column has no declared type, so SQLite keeps each value's own storage class
// (INTEGER or TEXT): that is how GetInt and GetString tell the two kinds apart.
constexpr const char* kStoreSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

enum class StoreOpenOutcome { Ok, Corrupt, Failed };

bool IsCorruptionCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets and clears a cached statement when it goes out of scope.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}
}  // namespace

struct SqliteStore::Impl {
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* del = nullptr;
        sqlite3_stmt* delAll = nullptr;
    };
    sqlite3* db = nullptr;
    Statements stmts;
    std::unique_ptr<FileLock> lock;
    std::string path;
    int batchDepth = 0;  // nesting of Batch calls; the outermost one owns the transaction
    bool syncDeferred = false;  // inside a DeferSync span
    std::string vfs;  // empty: SQLite's default

    ~Impl() { Close(); }

    void Close() {
        for (sqlite3_stmt* s : {stmts.get, stmts.set, stmts.del, stmts.delAll}) {
            sqlite3_finalize(s);
        }
        stmts = {};
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    // Runs a write statement as its own autocommit transaction; failures are logged and the store
    // stays usable (the value simply is not saved).
    // `value` (for the debug line) is the text written, or null for ints and deletions.
    void RunWrite(sqlite3_stmt* stmt, const char* what, const std::string& key,
                  const std::string* value = nullptr) {
        {
            StatementUse use{stmt};
            const int rc = sqlite3_step(stmt);
            if (rc != SQLITE_DONE) {
                SaveHealth::ReportFailure(fmt::format("save store {}: could not {} \"{}\": {}",
                                                      path, what, key, sqlite3_errmsg(db)));
                return;
            }
        }
        // One line per committed write (with --verbose): a bug report or the kill test can tell
        // which save was the last one on disk.
        if (batchDepth == 0) {
            if (value)
                Log::Debug("store: {} \"{}\" ({} bytes, fnv1a {:08x})", what, key, value->size(),
                           Fnv1a32(*value));
            else
                Log::Debug("store: {} \"{}\"", what, key);
        }
        // A write into a deleted folder "succeeds" into a file nobody will ever read again.
        std::error_code ec;
        if (batchDepth == 0 && !std::filesystem::exists(path, ec) && !ec) Reattach();
    }

    bool Reattach();

    // Steps the get statement for `key`; returns the value's column type, SQLITE_NULL if absent.
    int Find(const std::string& key) const {
        BindKey(stmts.get, key);
        const int rc = sqlite3_step(stmts.get);
        if (rc == SQLITE_ROW) return sqlite3_column_type(stmts.get, 0);
        if (rc != SQLITE_DONE) {
            Log::WarnOnce("sqlite-read-" + path,
                          fmt::format("save store {}: read failed: {}", path, sqlite3_errmsg(db)));
        }
        return SQLITE_NULL;
    }
};

// Builds stores; a friend of SqliteStore so the constructor stays private.
struct SqliteStoreOpener {
    static std::unique_ptr<SqliteStore> Make(std::unique_ptr<SqliteStore::Impl> impl) {
        return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
    }
};

namespace {
StoreOpenOutcome ExecStore(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return StoreOpenOutcome::Ok;
    error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return IsCorruptionCode(rc) || IsCorruptionCode(sqlite3_extended_errcode(db))
               ? StoreOpenOutcome::Corrupt
               : StoreOpenOutcome::Failed;
}

// Opens the database file and checks it, leaving `impl` ready on Ok.
StoreOpenOutcome OpenStoreDatabase(SqliteStore::Impl& impl, std::string& error) {
    // A new file holds nothing that could be lost yet: making it (the switch to the log mode and
    // the table) is written unsynced and flushed once at the end, the log and then the file,
    // instead of at every step. A kill in between leaves all that was written (the system keeps
    // it); a power cut at worst a broken empty file, which the next start moves aside.
    std::error_code ec;
    const bool created =
        !std::filesystem::exists(impl.path, ec) || std::filesystem::file_size(impl.path, ec) == 0;
    int rc = sqlite3_open_v2(impl.path.c_str(), &impl.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             impl.vfs.empty() ? nullptr : impl.vfs.c_str());
    if (rc != SQLITE_OK) {
        error = impl.db ? sqlite3_errmsg(impl.db) : sqlite3_errstr(rc);
        return IsCorruptionCode(rc) ? StoreOpenOutcome::Corrupt : StoreOpenOutcome::Failed;
    }
    sqlite3_extended_result_codes(impl.db, 1);
    sqlite3_busy_timeout(impl.db, 2000);
    // WAL with synchronous=FULL syncs the log at every commit, so a write is on disk when SetInt
    // returns even across a power cut (NORMAL would only survive a process crash).
    for (const char* sql : {created ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL",
                            "PRAGMA journal_mode=WAL"}) {
        if (auto r = ExecStore(impl.db, sql, error); r != StoreOpenOutcome::Ok) return r;
    }

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(impl.db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(impl.db);
        return IsCorruptionCode(rc) ? StoreOpenOutcome::Corrupt : StoreOpenOutcome::Failed;
    }
    rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : "";
    const int stepCode = rc;
    sqlite3_finalize(check);
    if (stepCode != SQLITE_ROW) {
        error = sqlite3_errmsg(impl.db);
        return IsCorruptionCode(stepCode) ? StoreOpenOutcome::Corrupt : StoreOpenOutcome::Failed;
    }
    if (verdict != "ok") {
        // The report can run to thousands of lines; its first finding says enough.
        std::string first =
            verdict.rfind("*** ", 0) == 0 ? verdict.substr(verdict.find('\n') + 1) : verdict;
        first = first.substr(0, first.find('\n'));
        error = "integrity check failed: " + first.substr(0, 200);
        return StoreOpenOutcome::Corrupt;
    }

    if (auto r = ExecStore(impl.db, kStoreSchema, error); r != StoreOpenOutcome::Ok) return r;
    if (created) {
        // The new file's header and table on disk (log and database), then every write durable.
        for (const char* sql : {"PRAGMA synchronous=FULL", "PRAGMA wal_checkpoint(FULL)"}) {
            if (auto r = ExecStore(impl.db, sql, error); r != StoreOpenOutcome::Ok) return r;
        }
    }
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&impl.stmts.get, "SELECT value FROM prefs WHERE key = ?1"},
        {&impl.stmts.set, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"},
        {&impl.stmts.del, "DELETE FROM prefs WHERE key = ?1"},
        {&impl.stmts.delAll, "DELETE FROM prefs"},
    };
    for (const auto& [slot, sql] : statements) {
        rc = sqlite3_prepare_v3(impl.db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) {
            // A database whose table has another shape is not ours to write into.
            error = std::string("unexpected table layout: ") + sqlite3_errmsg(impl.db);
            return StoreOpenOutcome::Corrupt;
        }
    }
    return StoreOpenOutcome::Ok;
}

// Renames the database (and its log files) aside; returns the new name of the main file.
std::string MoveCorruptStoreAside(const std::filesystem::path& dbPath, std::string& error) {
    namespace fs = std::filesystem;
    const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(std::time(nullptr)));
    fs::path target = dbPath.string() + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = dbPath.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    fs::rename(dbPath, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // The log files belong to the old file; a fresh database must not replay them.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = dbPath.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
    }
    return target.string();
}

using StoredValue = std::variant<sqlite3_int64, std::string>;

// Every row of the store, read through an open connection.
bool ReadAllRows(sqlite3* db, std::vector<std::pair<std::string, StoredValue>>& rows) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) != SQLITE_OK)
        return false;
    int rc = 0;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        if (!key) continue;
        if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
            rows.emplace_back(key, sqlite3_column_int64(all, 1));
        } else if (sqlite3_column_type(all, 1) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
            rows.emplace_back(key, std::string(text, static_cast<std::size_t>(
                                                         sqlite3_column_bytes(all, 1))));
        }
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE;
}
}  // namespace

// The folder was deleted under the running game: the open connection still reads the old
// (unlinked) file, so its values are copied into a fresh file at the same place before the
// old one is let go. Nothing the player had is lost as long as the folder can be made again.
bool SqliteStore::Impl::Reattach() {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, StoredValue>> rows;
    if (!ReadAllRows(db, rows)) {
        SaveHealth::ReportFailure(
            fmt::format("the save folder of {} was removed and its values cannot be read", path));
        return false;
    }
    const fs::path dir = fs::path(path).parent_path();
    std::error_code ec;
    fs::create_directories(dir, ec);
    auto fresh = std::make_unique<Impl>();
    fresh->path = path;
    fresh->vfs = vfs;
    bool heldByOther = false;
    std::string error;
    fresh->lock = FileLock::TryAcquire((dir / kLockFileName).string(), heldByOther, error);
    if (!fresh->lock || OpenStoreDatabase(*fresh, error) != StoreOpenOutcome::Ok) {
        SaveHealth::ReportFailure(fmt::format(
            "the save folder {} was removed and cannot be made again: {}", dir.string(),
            heldByOther ? "another running game holds it" : error));
        return false;
    }
    sqlite3_exec(fresh->db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [key, value] : rows) {
        StatementUse use{fresh->stmts.set};
        BindKey(fresh->stmts.set, key);
        if (const auto* i = std::get_if<sqlite3_int64>(&value))
            sqlite3_bind_int64(fresh->stmts.set, 2, *i);
        else
            sqlite3_bind_text(fresh->stmts.set, 2, std::get<std::string>(value).data(),
                              static_cast<int>(std::get<std::string>(value).size()),
                              SQLITE_TRANSIENT);
        if (sqlite3_step(fresh->stmts.set) != SQLITE_DONE) {
            error = sqlite3_errmsg(fresh->db);
            sqlite3_exec(fresh->db, "ROLLBACK", nullptr, nullptr, nullptr);
            SaveHealth::ReportFailure(fmt::format(
                "the save folder {} was removed and could not be filled again: {}", dir.string(),
                error));
            return false;
        }
    }
    if (sqlite3_exec(fresh->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        SaveHealth::ReportFailure(fmt::format(
            "the save folder {} was removed and could not be filled again: {}", dir.string(),
            sqlite3_errmsg(fresh->db)));
        return false;
    }
    Log::Warn("the save folder {} was removed while the game ran; it was made again with {} values",
              dir.string(), rows.size());
    Close();
    db = std::exchange(fresh->db, nullptr);
    stmts = std::exchange(fresh->stmts, {});
    lock = std::move(fresh->lock);
    return true;
}

SqliteStoreResult OpenSqliteStore(const std::string& folder, const char* vfs) {
    namespace fs = std::filesystem;
    SqliteStoreResult result;
    std::error_code ec;
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        result.error = fmt::format("cannot create the save folder {}: {}", dir.string(),
                                   ec ? ec.message() : "not a folder");
        return result;
    }

    auto impl = std::make_unique<SqliteStore::Impl>();
    bool heldByOther = false;
    std::string lockError;
    const std::string lockPath = (dir / kLockFileName).string();
    impl->lock = FileLock::TryAcquire(lockPath, heldByOther, lockError);
    if (!impl->lock) {
        result.inUse = heldByOther;
        result.error = heldByOther
                           ? fmt::format(
                                 "the save folder {} is in use by another running Orvane Blocks; "
                                 "close it first (or start this one with another --save-dir)",
                                 dir.string())
                           : fmt::format("cannot lock the save folder {} ({}): {}", dir.string(),
                                         lockPath, lockError);
        return result;
    }

    const fs::path dbPath = dir / kStoreFileName;
    impl->path = dbPath.string();
    if (vfs) impl->vfs = vfs;
    std::string error;
    StoreOpenOutcome outcome = OpenStoreDatabase(*impl, error);
    if (outcome == StoreOpenOutcome::Corrupt) {
        impl->Close();
        std::string moveError;
        const std::string aside = MoveCorruptStoreAside(dbPath, moveError);
        if (aside.empty()) {
            result.error = fmt::format(
                "the save file {} is damaged ({}) and could not be moved "
                "aside: {}",
                impl->path, error, moveError);
            return result;
        }
        result.notice = fmt::format(
            "the save file {} was damaged ({}); it was kept as {} and "
            "a fresh save file was started",
            impl->path, error, aside);
        Log::Error("{}", result.notice);
        outcome = OpenStoreDatabase(*impl, error);
    }
    if (outcome != StoreOpenOutcome::Ok) {
        result.error = fmt::format("cannot open the save file {}: {}", impl->path, error);
        return result;
    }
    result.store = SqliteStoreOpener::Make(std::move(impl));
    return result;
}

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
SqliteStore::~SqliteStore() = default;

const std::string& SqliteStore::databasePath() const { return m_impl->path; }

int SqliteStore::GetInt(const std::string& key, int defaultValue) const {
    StatementUse use{m_impl->stmts.get};
    if (m_impl->Find(key) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 v = sqlite3_column_int64(m_impl->stmts.get, 0);
    // Only ints are ever written; a wider value (written by hand) is not an int of ours.
    if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
    return static_cast<int>(v);
}

void SqliteStore::SetInt(const std::string& key, int value) {
    sqlite3_stmt* stmt = m_impl->stmts.set;
    BindKey(stmt, key);
    sqlite3_bind_int(stmt, 2, value);
    m_impl->RunWrite(stmt, "save", key);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    StatementUse use{m_impl->stmts.get};
    if (m_impl->Find(key) != SQLITE_TEXT) return defaultValue;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_impl->stmts.get, 0));
    const int size = sqlite3_column_bytes(m_impl->stmts.get, 0);
    return text ? std::string(text, static_cast<std::size_t>(size)) : defaultValue;
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    sqlite3_stmt* stmt = m_impl->stmts.set;
    BindKey(stmt, key);
    sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    m_impl->RunWrite(stmt, "save", key, &value);
}

bool SqliteStore::HasKey(const std::string& key) const {
    StatementUse use{m_impl->stmts.get};
    return m_impl->Find(key) != SQLITE_NULL;
}

void SqliteStore::DeleteKey(const std::string& key) {
    BindKey(m_impl->stmts.del, key);
    m_impl->RunWrite(m_impl->stmts.del, "delete", key);
}

void SqliteStore::MoveKey(const std::string& from, const std::string& to) {
    if (from == to) return;
    sqlite3_stmt* stmt = nullptr;
    // OR REPLACE drops a row already under `to`; an absent `from` updates nothing.
    if (sqlite3_prepare_v2(m_impl->db, "UPDATE OR REPLACE prefs SET key = ?2 WHERE key = ?1", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        Log::Error("save store {}: could not move \"{}\": {}", m_impl->path, from,
                   sqlite3_errmsg(m_impl->db));
        sqlite3_finalize(stmt);
        return;
    }
    BindKey(stmt, from);
    sqlite3_bind_text(stmt, 2, to.data(), static_cast<int>(to.size()), SQLITE_TRANSIENT);
    m_impl->RunWrite(stmt, "move", from);
    sqlite3_finalize(stmt);
}

void SqliteStore::DeleteAll() { m_impl->RunWrite(m_impl->stmts.delAll, "delete", "all keys"); }

void SqliteStore::Save() {}

void SqliteStore::DeferSync() {
    if (m_impl->syncDeferred || !m_impl->db) return;
    m_impl->syncDeferred =
        sqlite3_exec(m_impl->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteStore::EndDeferredSync() {
    if (!m_impl->syncDeferred) return;
    m_impl->syncDeferred = false;
    if (!m_impl->db) return;
    char* message = nullptr;
    int rc = sqlite3_exec(m_impl->db, "PRAGMA synchronous=FULL", nullptr, nullptr, &message);
    // A checkpoint flushes the log (the span's commits) and then the database file.
    if (rc == SQLITE_OK)
        rc = sqlite3_wal_checkpoint_v2(m_impl->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                       nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        SaveHealth::ReportFailure(fmt::format("save store {}: flushing the start-up writes failed: {}",
                                              m_impl->path,
                                              message ? message : sqlite3_errmsg(m_impl->db)));
    sqlite3_free(message);
}

void SqliteStore::Batch(const std::function<void()>& writes) {
    if (m_impl->batchDepth > 0) {
        writes();
        return;
    }
    auto exec = [this](const char* sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(m_impl->db, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            SaveHealth::ReportFailure(fmt::format("save store {}: {} failed: {}", m_impl->path, sql,
                                                  message ? message : sqlite3_errstr(rc)));
        }
        sqlite3_free(message);
        return rc == SQLITE_OK;
    };
    // Without a transaction the writes still run, each durable on its own.
    const bool began = exec("BEGIN IMMEDIATE");
    m_impl->batchDepth = 1;
    try {
        writes();
    } catch (...) {
        m_impl->batchDepth = 0;
        if (began) exec("ROLLBACK");
        throw;
    }
    m_impl->batchDepth = 0;
    if (began && !exec("COMMIT")) exec("ROLLBACK");
    std::error_code ec;
    if (!std::filesystem::exists(m_impl->path, ec) && !ec) m_impl->Reattach();
}

}  // namespace engine
