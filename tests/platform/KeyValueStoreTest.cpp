// The key-value stores: shared semantics of the memory and SQLite stores, the current store and
// the SQLite store's durability, corruption and locking behaviour.
#include "platform/KeyValueStore.h"
#include "platform/SqliteStore.h"

#include "FaultVfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "orvane-store-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and the path is taken from it afterwards.
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Uses EXPECT because a fatal gtest assertion cannot be used in a function that returns a value.
// The test goes on after a failed open, so callers check the pointer before they use it.
std::unique_ptr<engine::SqliteStore> OpenOrFail(const fs::path& folder) {
    auto result = engine::OpenSqliteStore(folder.string());
    EXPECT_TRUE(result) << result.error;
    return std::move(result.store);
}

// Both stores must behave the same; the game only ever sees KeyValueStore.
struct StoreKind {
    const char* name;
    // Receives the test's folder; the in-memory kinds ignore it.
    std::function<std::unique_ptr<engine::KeyValueStore>(const fs::path&)> make;
};

// Runs each TEST_P below once per StoreKind: the memory store, the SQLite store and a store with
// the default MoveKey.
class StoreSemanticsTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store = GetParam().make(folder.path()); }
    // Declared before the store so that it is destroyed after it: the database is closed before
    // its folder is deleted.
    TempFolder folder;
    std::unique_ptr<engine::KeyValueStore> store;
};

TEST_P(StoreSemanticsTest, IntsAndStringsWithDefaults) {
    EXPECT_FALSE(store->HasKey("CurrentLevel"));
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
    EXPECT_EQ(store->GetString("currentLang", "EN"), "EN");

    store->SetInt("CurrentLevel", 12);
    store->SetInt("negative", -7);
    store->SetString("currentLang", "FR");
    store->SetString("empty", "");
    EXPECT_EQ(store->GetInt("CurrentLevel", 1), 12);
    EXPECT_EQ(store->GetInt("negative"), -7);
    EXPECT_EQ(store->GetString("currentLang"), "FR");
    EXPECT_TRUE(store->HasKey("empty"));
    // A stored empty string counts as a value, so the default "x" must not come back.
    EXPECT_EQ(store->GetString("empty", "x"), "");

    store->SetInt("CurrentLevel", 13);  // overwrite
    EXPECT_EQ(store->GetInt("CurrentLevel"), 13);
    store->SetInt("max", INT32_MAX);
    store->SetInt("min", INT32_MIN);
    EXPECT_EQ(store->GetInt("max"), INT32_MAX);
    EXPECT_EQ(store->GetInt("min"), INT32_MIN);
}

TEST_P(StoreSemanticsTest, OneValuePerKeyWhateverItsType) {
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetString("k", "none"), "none") << "an int is not a string";
    store->SetString("k", "5");
    EXPECT_EQ(store->GetInt("k", -1), -1) << "the string replaced the int, and is not an int";
    EXPECT_EQ(store->GetString("k"), "5");
    store->SetInt("k", 6);
    EXPECT_EQ(store->GetString("k", "none"), "none");
    EXPECT_EQ(store->GetInt("k"), 6);
}

TEST_P(StoreSemanticsTest, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->DeleteKey("a");
    // Deleting a key that was never set is allowed and changes nothing.
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("a", 3);  // still usable afterwards
    EXPECT_EQ(store->GetInt("a"), 3);
}

TEST_P(StoreSemanticsTest, KeysAndValuesAreDataNeverSql) {
    const std::string keys[] = {
        "it's",
        "\"quoted\"",
        "'; DROP TABLE prefs; --",
        "bestScore_Ünïcødé_日本",
        "with\nnewline",
        "trailing space ",
        "",
    };
    int i = 0;
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        store->SetInt(key, ++i);
        // The string needs a key of its own: a key holds one value, so writing it under the same
        // key would replace the int just stored.
        store->SetString(key + "#s", "v'" + key + "\"");
    }
    // Reading back starts after all the writes are done, with the same counter. If two keys were
    // treated as one, the earlier would return the later one's number.
    i = 0;
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->GetInt(key), ++i);
        EXPECT_EQ(store->GetString(key + "#s"), "v'" + key + "\"");
    }
    // Keys match whole and exactly: "it" is just the start of a stored key, and the key with a
    // trailing space is not found without it.
    EXPECT_FALSE(store->HasKey("it"));
    EXPECT_FALSE(store->HasKey("trailing space"));
    // A string holding a NUL byte survives whole.
    const std::string withNul("a\0b", 3);
    // withNul is built with an explicit length of 3, since from the bare literal the string would
    // end before the NUL. The comparison covers all three bytes.
    store->SetString("nul", withNul);
    EXPECT_EQ(store->GetString("nul"), withNul);
}

TEST_P(StoreSemanticsTest, MoveKeyKeepsTheValueAndItsKind) {
    store->SetInt("int", 7);
    store->SetString("text", "{\"a\":1}");
    store->SetString("taken", "old");
    store->MoveKey("int", "int.aside");
    store->MoveKey("text", "taken");   // replaces what the target held
    store->MoveKey("absent", "text");  // nothing to move: nothing changes
    EXPECT_FALSE(store->HasKey("int"));
    EXPECT_EQ(store->GetInt("int.aside", -1), 7);
    EXPECT_EQ(store->GetString("int.aside", "none"), "none") << "still an int";
    EXPECT_FALSE(store->HasKey("text"));
    EXPECT_EQ(store->GetString("taken"), "{\"a\":1}");
    // Moving a key onto itself must keep its value; a move done as copy, then delete would lose
    // it.
    store->MoveKey("taken", "taken");
    EXPECT_EQ(store->GetString("taken"), "{\"a\":1}");
}

// A store that overrides only the required calls, so MoveKey is the interface's own default
// (what a store without a native move, such as the browser's, runs).
class ForwardingStore : public engine::KeyValueStore {
public:
    int GetInt(const std::string& k, int d) const override { return m_inner.GetInt(k, d); }
    void SetInt(const std::string& k, int v) override { m_inner.SetInt(k, v); }
    std::string GetString(const std::string& k, const std::string& d) const override {
        return m_inner.GetString(k, d);
    }
    void SetString(const std::string& k, const std::string& v) override { m_inner.SetString(k, v); }
    bool HasKey(const std::string& k) const override { return m_inner.HasKey(k); }
    void DeleteKey(const std::string& k) override { m_inner.DeleteKey(k); }
    void DeleteAll() override { m_inner.DeleteAll(); }
    void Save() override {}

private:
    engine::MemoryStore m_inner;
};

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreSemanticsTest,
    ::testing::Values(StoreKind{"Memory",
                                [](const fs::path&) -> std::unique_ptr<engine::KeyValueStore> {
                                    return std::make_unique<engine::MemoryStore>();
                                }},
                      StoreKind{"Sqlite",
                                [](const fs::path& dir) -> std::unique_ptr<engine::KeyValueStore> {
                                    // The folder is empty at this point, so each SQLite case
                                    // starts from a newly made database.
                                    return OpenOrFail(dir);
                                }},
                      StoreKind{"DefaultMove",
                                [](const fs::path&) -> std::unique_ptr<engine::KeyValueStore> {
                                    return std::make_unique<ForwardingStore>();
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentStoreTest, FallsBackToMemoryAndFollowsSetCurrent) {
    // The current store is global state, so the test first clears whatever may have been set
    // before it.
    engine::KeyValueStore::SetCurrent(nullptr);
    engine::PlayerPrefs::SetInt("fallback", 4);  // no store set: must not crash
    EXPECT_EQ(engine::PlayerPrefs::GetInt("fallback"), 4);

    engine::MemoryStore mine;
    engine::KeyValueStore::SetCurrent(&mine);
    EXPECT_EQ(&engine::KeyValueStore::Current(), &mine);
    // Switching stores copies nothing: the value written to the fallback is not visible through
    // the new one.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("fallback"));
    engine::PlayerPrefs::SetInt("CurrentLevel", 3);
    engine::PlayerPrefs::SetString("currentLang", "DE");
    EXPECT_EQ(mine.GetInt("CurrentLevel"), 3);
    EXPECT_EQ(mine.GetString("currentLang"), "DE");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel", 1), 3);
    engine::PlayerPrefs::DeleteKey("CurrentLevel");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel", 1), 1);
    engine::PlayerPrefs::DeleteAll();
    EXPECT_EQ(mine.size(), 0u);

    // SetCurrent was given the address of a local variable, so it must be cleared before that
    // variable goes out of scope; later PlayerPrefs calls would otherwise use a dead object.
    engine::KeyValueStore::SetCurrent(nullptr);
    EXPECT_NE(&engine::KeyValueStore::Current(), &mine);
}

TEST(SqliteStoreTest, ValuesSurviveReopenAndFolderIsCreated) {
    TempFolder temp;
    // Neither level exists yet, so opening has to create both.
    const fs::path folder = temp.path() / "nested" / "save";
    {
        // The inner scope closes the store before the same folder is opened again; while it is
        // held, a second open is refused.
        auto store = OpenOrFail(folder);
        ASSERT_TRUE(store);
        store->SetInt("currentBalance", 250);
        store->SetString("lastAccessedDate", "638396640000000000");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->Save();
    }
    auto store = OpenOrFail(folder);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("currentBalance"), 250);
    EXPECT_EQ(store->GetString("lastAccessedDate"), "638396640000000000");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(fs::path(store->databasePath()).parent_path(), folder);
}

// The child writes and is killed the instant SetInt returns; nothing may be lost, also inside
// the start-up span whose writes are flushed later.
TEST(SqliteStoreTest, WriteSurvivesKillRightAfterItReturns) {
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "inside a DeferSync span" : "synced writes");
        TempFolder temp;
        {
            // This store is closed before the fork, so that its lock does not keep the child from
            // opening the folder.
            auto store = OpenOrFail(temp.path());  // an earlier session's data
            ASSERT_TRUE(store);
            store->SetInt("currentBalance", 100);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto result = engine::OpenSqliteStore(temp.path().string());
            // The child leaves through _exit, which runs no destructors, so it cannot delete the
            // parent's temporary folder or carry on with the tests. Code 3 tells a failed open
            // from code 4, a child that outlived its kill; the parent prints the code.
            if (!result) ::_exit(3);
            // The span is never ended in the child, so these writes get no closing flush. Data
            // already handed to the kernel outlives the process even when it has not been synced,
            // and that is what this case relies on.
            if (deferred) result.store->DeferSync();
            // SIGKILL cannot be caught and leaves no time for clean-up, so what the parent finds
            // must have left the process by the time each call returned. The last value, 50, shows
            // that the final write of the loop is there too.
            for (int i = 1; i <= 50; ++i) result.store->SetInt("counter", i);
            result.store->SetString("lastPauseTime", "638396640000000001");
            result.store->SetInt("currentBalance", 175);
            ::raise(SIGKILL);
            ::_exit(4);  // not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // An ordinary exit means the child never reached the kill, and checking the values would
        // then prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);

        auto store = OpenOrFail(temp.path());  // the kernel released the dead child's lock
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("counter"), 50);
        EXPECT_EQ(store->GetString("lastPauseTime"), "638396640000000001");
        EXPECT_EQ(store->GetInt("currentBalance"), 175);
    }
}

// The start-up span flushes the disk once, at its end, instead of at every write; after it
// every write is flushed again.
TEST(SqliteStoreTest, DeferredSyncFlushesOnceAtTheEnd) {
    TempFolder temp;
    fault_vfs::Register();
    // The store is opened through the counting VFS, because syncs made through the default one
    // would not show in fault_vfs::syncs().
    auto opened = engine::OpenSqliteStore(temp.path().string(), fault_vfs::kName);
    ASSERT_TRUE(opened) << opened.error;
    auto& store = *opened.store;
    // An empty plan has failAt 0, so no write fails and the call just restarts the counters. It
    // comes after the open, whose own syncs would otherwise satisfy the check below.
    fault_vfs::Arm({});
    store.SetInt("before", 1);
    EXPECT_GT(fault_vfs::syncs(), 0) << "a write outside the span is flushed at once";

    store.DeferSync();
    // Counting restarts once the span has begun, so the zero expected below covers the 18 writes
    // alone.
    fault_vfs::Arm({});
    for (int i = 1; i <= 18; ++i) store.SetInt("startup" + std::to_string(i), i);
    EXPECT_EQ(fault_vfs::syncs(), 0);
    store.EndDeferredSync();
    // The counter has not been restarted since it was checked to be 0, so a sync seen here comes
    // from EndDeferredSync.
    EXPECT_GT(fault_vfs::syncs(), 0) << "ending the span flushes its writes";

    fault_vfs::Arm({});
    store.SetInt("after", 1);
    EXPECT_GT(fault_vfs::syncs(), 0) << "writes after the span are flushed one by one again";
    fault_vfs::Disarm();
    // The store must let go of the folder before it can be reopened. The reopen uses the default
    // VFS and looks for the last of the 18 deferred writes.
    opened.store.reset();
    auto reopened = OpenOrFail(temp.path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("startup18"), 18);
}

// A new store is made with two flushes (its log, then its file), not one per step of making it,
// and is whole on disk once open returns: a value written then survives a reopen.
TEST(SqliteStoreTest, ANewStoreIsFlushedOnceMade) {
    TempFolder temp;
    fault_vfs::Register();
    // Armed before the open here, since the syncs made while creating the store are what is being
    // counted.
    fault_vfs::Arm({});
    auto opened = engine::OpenSqliteStore(temp.path().string(), fault_vfs::kName);
    ASSERT_TRUE(opened) << opened.error;
    // At least one sync is needed for the new store to be on disk when open returns; more than two
    // would mean that separate creation steps are flushed.
    EXPECT_GE(fault_vfs::syncs(), 1);
    EXPECT_LE(fault_vfs::syncs(), 2);
    fault_vfs::Arm({});
    opened.store->SetInt("first", 1);
    EXPECT_GT(fault_vfs::syncs(), 0) << "writes after making it are flushed at once";
    fault_vfs::Disarm();
    opened.store.reset();
    fault_vfs::Arm({});
    auto reopened = engine::OpenSqliteStore(temp.path().string(), fault_vfs::kName);
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.store->GetInt("first"), 1);
    fault_vfs::Disarm();
}

// A value of a kind the store never writes (a blob put there by hand) moves byte for byte.
TEST(SqliteStoreTest, MoveKeyKeepsAValueTheGettersCannotRead) {
    TempFolder folder;
    auto store = OpenOrFail(folder.path());
    ASSERT_NE(store, nullptr);
    sqlite3* db = nullptr;
    // A plain SQLite connection opened beside the store's own. The store's hold on the folder
    // turns away a second SqliteStore but not this. The SQL below depends on a table named prefs
    // whose two columns are key and value, in that order.
    ASSERT_EQ(sqlite3_open(store->databasePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO prefs VALUES ('g', X'00FF7B')", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The getter cannot read a blob and returns the default, so a MoveKey built on the getters
    // would lose this value. The bytes 00 FF 7B include a NUL and one that is not valid UTF-8, so
    // passing them through text could change them as well.
    EXPECT_EQ(store->GetString("g", "none"), "none");
    store->MoveKey("g", "g.aside");
    EXPECT_FALSE(store->HasKey("g"));
    sqlite3_stmt* stmt = nullptr;
    // Checked with raw SQL because the store's own getters cannot show a blob; typeof proves that
    // the kind was kept and hex that the bytes were.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT typeof(value), hex(value) FROM prefs WHERE key = 'g.aside'",
                           -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "blob");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "00FF7B");
    // The column texts belong to the statement, so they are compared before it is finalized. It is
    // finalized before the close because sqlite3_close refuses a connection that still has open
    // statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SqliteStoreTest, SecondInstanceOnTheSameFolderIsRefused) {
    TempFolder temp;
    auto first = OpenOrFail(temp.path());
    ASSERT_TRUE(first);
    first->SetInt("currentBalance", 10);

    // The refusal must also work inside one process, where a per-process file lock such as fcntl's
    // would let the second open through.
    auto second = engine::OpenSqliteStore(temp.path().string());
    EXPECT_FALSE(second);
    EXPECT_NE(second.error.find("in use by another running Orvane Blocks"), std::string::npos)
        << second.error;
    EXPECT_NE(second.error.find(temp.path().string()), std::string::npos) << second.error;

    // Another process is refused too, and the first store is untouched.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child turns the outcome into its exit code: 0 when the open was refused, 1 when it
    // succeeded. With _exit, its inherited copies of the first store and the folder are not
    // destroyed.
    if (child == 0) ::_exit(engine::OpenSqliteStore(temp.path().string()) ? 1 : 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child opened a held store";
    // Neither refused open may disturb the store that holds the folder.
    EXPECT_EQ(first->GetInt("currentBalance"), 10);

    first.reset();  // released: the folder opens again
    auto third = OpenOrFail(temp.path());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetInt("currentBalance"), 10);
}

// Returns the databases set aside in the folder, one entry for each corruption.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. Names containing -wal or -shm are SQLite's
        // side files; counting them would make one corruption look like several.
        if (name.rfind("orvane.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::string FileBytes(const fs::path& path) {
    // Read in binary so that the comparison is byte for byte. A file that cannot be opened gives
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SqliteStoreTest, CorruptFileIsKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // Creates or damages the database at the given path before the store under test opens it.
        std::function<void(const fs::path& db)> damage;
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& db) { std::ofstream(db, std::ios::binary) << "this is not sqlite"; }},
        {"damaged pages",
         [](const fs::path& db) {
             {
                 auto store = OpenOrFail(db.parent_path());
                 // 400 values of 100 bytes take at least 40000 bytes, so the file reaches well
                 // past the stretch overwritten below. The scope closes the store first, so that
                 // it is not writing to the file while it is being damaged.
                 for (int i = 0; i < 400; ++i) {
                     store->SetString("key" + std::to_string(i), std::string(100, 'x'));
                 }
             }
             // Keep the header, scribble over the b-tree pages behind it.
             std::fstream f(db, std::ios::binary | std::ios::in | std::ios::out);
             // Opening for both reading and writing keeps the existing content. The junk covers
             // bytes 4106 to 12105, so the SQLite header at the start stays valid and the damage
             // has to be found in the pages behind it.
             f.seekp(4096 + 10);
             const std::string junk(8000, '\x5a');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path db = temp.path() / "orvane.db";
        c.damage(db);
        // Taken before the open, which moves the damaged file away and puts a fresh database in
        // its place.
        const std::string damagedBytes = FileBytes(db);

        auto result = engine::OpenSqliteStore(temp.path().string());
        // Damage is not a failed open: the result holds a working store, and the notice says what
        // happened and where the old file went.
        ASSERT_TRUE(result) << result.error;
        EXPECT_NE(result.notice.find("damaged"), std::string::npos) << result.notice;
        const auto copies = CorruptCopies(temp.path());
        // Must be fatal, because copies[0] is read next.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_NE(result.notice.find(copies[0].string()), std::string::npos) << result.notice;
        EXPECT_EQ(FileBytes(copies[0]), damagedBytes) << "the damaged file is kept as it was";

        // The fresh store works and persists.
        EXPECT_FALSE(result.store->HasKey("key1"));
        result.store->SetInt("currentBalance", 5);
        result.store.reset();
        auto reopened = OpenOrFail(temp.path());
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->GetInt("currentBalance"), 5);
        EXPECT_EQ(CorruptCopies(temp.path()).size(), 1u) << "a healthy reopen moves nothing";
    }
}

TEST(SqliteStoreTest, TwoCorruptionsKeepBothCopies) {
    TempFolder temp;
    const fs::path db = temp.path() / "orvane.db";
    for (int round = 0; round < 2; ++round) {
        // ofstream truncates, so the second round overwrites the fresh store made by the first.
        // That store was closed at the end of its round. The rounds follow each other at once, so
        // the copies need different names even when made moments apart.
        std::ofstream(db, std::ios::binary) << "garbage " << round;
        auto result = engine::OpenSqliteStore(temp.path().string());
        ASSERT_TRUE(result) << result.error;
    }
    EXPECT_EQ(CorruptCopies(temp.path()).size(), 2u);
}

TEST(SqliteStoreTest, UnusableFolderIsAClearError) {
    TempFolder temp;
    const fs::path file = temp.path() / "plain-file";
    std::ofstream(file) << "x";
    // The parent of the requested folder is a regular file, so the folder cannot be created.
    auto result = engine::OpenSqliteStore((file / "save").string());
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("save folder"), std::string::npos) << result.error;
}

}  // namespace
