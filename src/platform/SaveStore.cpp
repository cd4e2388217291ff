// The player's store, falling back to a read-only copy in memory.
#include "platform/SaveStore.h"

#include "platform/SaveHealth.h"
#include "platform/SqliteStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>

namespace engine {

bool ReadStoreReadOnly(const std::string& dbPath, MemoryStore& into, std::string& error,
                       const char* vfs) {
    std::error_code ec;
    if (!std::filesystem::exists(dbPath, ec)) return true;  // nothing saved yet
    sqlite3* db = nullptr;
    // A plain read-only open sees the write-ahead log too; on a disk where even that cannot be
    // set up, the file alone is read as immutable.
    int rc = sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, vfs);
    sqlite3_stmt* all = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand out a connection even when opening fails, so it is closed before the
        // second attempt; closing null does nothing.
        sqlite3_close(db);
        db = nullptr;
        const std::string uri = "file:" + dbPath + "?immutable=1";
        rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr);
    }
    if (rc != SQLITE_OK) {
        // Taken before the close, because the message belongs to the connection. Without a
        // connection only the general text for the code is available.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return false;
    }
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        if (!key) continue;
        if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(all, 1);
            // Integers that do not fit an int are skipped, not clamped: 3000000000 leaves its key
            // unset.
            if (v >= INT_MIN && v <= INT_MAX) into.SetInt(key, static_cast<int>(v));
        } else if (sqlite3_column_type(all, 1) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
            // The explicit length keeps text that contains zero bytes whole.
            into.SetString(key, std::string(text, static_cast<std::size_t>(
                                                      sqlite3_column_bytes(all, 1))));
        }
    }
    // Any end other than SQLITE_DONE means the rows stopped early; the rows copied so far stay in
    // the target, and the caller decides what to do with them.
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(all);
    sqlite3_close(db);
    return rc == SQLITE_DONE;
}

SaveStoreResult OpenSaveStore(const std::string& folder, const char* vfs) {
    SaveStoreResult result;
    SqliteStoreResult opened = OpenSqliteStore(folder, vfs);
    if (opened) {
        result.store = std::move(opened.store);
        return result;
    }
    // No memory copy here: the store stays null, which makes the result false.
    if (opened.inUse) {
        result.error = opened.error;
        return result;
    }
    auto copy = std::make_unique<MemoryStore>();
    std::string readError;
    // An empty folder name means the current directory.
    const std::string dbPath = (std::filesystem::path(folder.empty() ? "." : folder) / "orvane.db").string();
    if (!ReadStoreReadOnly(dbPath, *copy, readError, vfs)) {
        // Neither writable nor readable: a fresh game in memory, the file left untouched.
        copy = std::make_unique<MemoryStore>();
        SaveHealth::ReportFailure(fmt::format("{}; the saved progress cannot be read either ({})",
                                              opened.error, readError));
    } else {
        SaveHealth::ReportFailure(opened.error);
    }
    result.store = std::move(copy);
    return result;
}

}  // namespace engine
