// The key-value store on SQLite, kept in the player's save folder.
#pragma once

#include "platform/KeyValueStore.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// One table (key, int value, string value) in "orvane.db" inside the save folder.
// Every Set/Delete runs in its own committed transaction in WAL mode with synchronous=FULL, so a
// value is on disk when the call returns: a crash or kill right after never loses it. Inside a
// DeferSync span the commits run with synchronous=NORMAL (in the log, kept across a kill, not
// yet flushed); EndDeferredSync flushes them and goes back to FULL.
// A failed read or write after opening is logged (a failed read answers the default) and leaves
// the store usable.
class SqliteStore : public KeyValueStore {
public:
    ~SqliteStore() override;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;  // no-op: every write is already durable
    // Renames the row in one statement, so the value keeps its storage class (a blob too).
    void MoveKey(const std::string& from, const std::string& to) override;
    // One transaction for the writes inside (BEGIN IMMEDIATE ... COMMIT); an exception thrown by
    // `writes` rolls them back and propagates.
    void Batch(const std::function<void()>& writes) override;
    void DeferSync() override;
    void EndDeferredSync() override;

    const std::string& databasePath() const;

    struct Impl;

private:
    friend struct SqliteStoreOpener;
    explicit SqliteStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

struct SqliteStoreResult {
    std::unique_ptr<SqliteStore> store;  // null on failure
    std::string error;                   // why opening failed, ready to show the player
    bool inUse = false;                  // the failure is another running instance's lock
    std::string notice;                  // set when a corrupt file was moved aside (store is fresh)
    explicit operator bool() const { return store != nullptr; }
};

// Opens (creating the folder and the database if needed) the store in `folder`.
// - Another running instance holding the folder: fails with a message saying so.
// - A file that is not a database or fails the integrity check: renamed to
//   "orvane.db.corrupt-<timestamp>" (kept, never deleted), logged, and a fresh store is opened.
// - A folder that cannot be created or written: fails with a message naming it.
// Once open, a failed write is reported to SaveHealth, and a save folder that vanishes (deleted
// while the game runs) is made again with every value the store held.
// `vfs` names a registered SQLite VFS (tests inject disk faults); null is the default.
SqliteStoreResult OpenSqliteStore(const std::string& folder, const char* vfs = nullptr);

}  // namespace engine
