// The save store on a failing disk: every write point of a save fails in turn, a read-only disk,
// a folder that cannot be made, and a folder deleted while the game runs.
#include "FaultVfs.h"
#include "platform/SaveHealth.h"
#include "platform/SaveStore.h"
#include "platform/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the save store in a real temporary folder while a SQLite VFS injects failures, then reopens
// the folder on the default VFS to see what reached the disk. The armed plan and SaveHealth are
// shared by the whole process, so both are cleared around each test. A plan is armed after opening
// when the save must fail, and before opening when the open itself must. A store is closed before
// Reopen, because a folder held by one store is refused to another.
class FailingDisk : public ::testing::Test {
protected:
    void SetUp() override {
        fault_vfs::Register();
        engine::SaveHealth::Reset();
        dir = testing_support::MakeTempDir("orvane-disk-");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        // A failed ASSERT leaves a test early, perhaps with a plan still armed; without this the
        // next test would inherit its failures.
        fault_vfs::Disarm();
        engine::SaveHealth::Reset();
        // With an error code, a cleanup that fails is ignored instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Reopens the folder on the healthy disk, as the next start of the game does.
    std::unique_ptr<engine::SqliteStore> Reopen() {
        auto opened = engine::OpenSqliteStore(dir.string());
        EXPECT_TRUE(opened) << opened.error;
        EXPECT_TRUE(opened.notice.empty()) << opened.notice;  // never damaged
        return std::move(opened.store);
    }
    fs::path dir;
};

TEST_F(FailingDisk, EveryWritePointOfASaveFailsInTurnAndNothingIsHalfWritten) {
    // The values differ in letter and in length, so a mixture equals neither, and the byte count
    // printed on failure tells which one was stored.
    const std::string before(3000, 'a');
    const std::string after(5000, 'b');  // spans several pages
    for (const int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
        int covered = 0;
        // Each round repeats the same save from an empty folder and fails it one step later. The
        // 100 only bounds the loop; the break below is the expected way out.
        for (int point = 1; point < 100; ++point) {
            SCOPED_TRACE("error " + std::to_string(code) + " at write point " + std::to_string(point));
            fs::remove_all(dir);
            engine::SaveHealth::Reset();
            bool hit = false;
            {
                auto opened = engine::OpenSqliteStore(dir.string(), fault_vfs::kName);
                ASSERT_TRUE(opened) << opened.error;
                opened.store->SetString("gameProgress_Classic", before);
                opened.store->SetInt("currentBalance", 10);
                // Arming restarts the count at zero, so point 1 is the first write step of the
                // next SetString, not of the two setup saves above.
                fault_vfs::Arm({point, code});
                opened.store->SetString("gameProgress_Classic", after);
                // Must be read before Disarm, which clears the counters.
                hit = fault_vfs::failures() > 0;
                fault_vfs::Disarm();
                // The game goes on: the store answers, and saves again once the disk recovers.
                const std::string now = opened.store->GetString("gameProgress_Classic");
                // A failure late in the save may come after the new value took hold, so either
                // whole value passes.
                EXPECT_TRUE(now == before || now == after);
                EXPECT_EQ(engine::SaveHealth::failing(), hit);
                // Saved on the recovered disk; finding 11 after reopening shows that the earlier
                // failure did not stop later saves from being written.
                opened.store->SetInt("currentBalance", 11);
            }
            auto again = Reopen();
            ASSERT_TRUE(again);
            const std::string stored = again->GetString("gameProgress_Classic");
            EXPECT_TRUE(stored == before || stored == after) << stored.size() << " bytes";
            EXPECT_EQ(again->GetInt("currentBalance"), 11);
            // If the save had 4 write points, rounds 1 to 4 would be hit and round 5 would not,
            // ending the loop with covered at 4.
            if (!hit) break;  // the save ended before this point: every point has been tried
            ++covered;
        }
        EXPECT_GE(covered, 2);  // the log write and its sync at least
    }
}

TEST_F(FailingDisk, ADiskThatStaysFullIsReportedOnceAndKeepsThePreviousValue) {
    {
        auto opened = engine::OpenSqliteStore(dir.string(), fault_vfs::kName);
        ASSERT_TRUE(opened);
        opened.store->SetInt("currentBalance", 10);
        int raised = 0;
        engine::SaveHealth::OnProgressNotSavedEvent.Add(this, [&](const std::string&) { ++raised; });
        // Sticky from point 1: all 20 saves below meet a full disk, yet the event may be raised
        // only once.
        fault_vfs::Arm({1, SQLITE_FULL, /*sticky=*/true});
        for (int i = 0; i < 20; ++i) opened.store->SetInt("currentBalance", 100 + i);
        // The handler holds a reference to the local raised, so it must be gone before this block
        // ends.
        engine::SaveHealth::OnProgressNotSavedEvent.Remove(this);
        // Disarmed before the store closes, so even a close on a working disk must not bring a
        // failed value through: 10 stays.
        fault_vfs::Disarm();
        EXPECT_EQ(raised, 1);
        EXPECT_NE(engine::SaveHealth::reason().find("currentBalance"), std::string::npos)
            << engine::SaveHealth::reason();
    }
    EXPECT_EQ(Reopen()->GetInt("currentBalance"), 10);
}

TEST_F(FailingDisk, AReadOnlyDiskPlaysOnACopyOfTheProgressAndSaysSo) {
    {
        auto first = Reopen();
        first->SetInt("currentBalance", 250);
        first->SetString("currentThemeName", "Dark");
    }
    // With failAt at 0 no write point fails; only opens that ask for write access are refused.
    fault_vfs::Arm({0, 0, false, /*refuseOpenForWrite=*/true});
    auto opened = engine::OpenSaveStore(dir.string(), fault_vfs::kName);
    // The disk accepts writes again from here, so 999 missing after the reopen shows that this
    // store never writes to the folder.
    fault_vfs::Disarm();
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_TRUE(engine::SaveHealth::failing());
    EXPECT_EQ(opened.store->GetInt("currentBalance"), 250);
    EXPECT_EQ(opened.store->GetString("currentThemeName"), "Dark");
    opened.store->SetInt("currentBalance", 999);  // played on, never written
    opened.store.reset();
    EXPECT_EQ(Reopen()->GetInt("currentBalance"), 250);
}

TEST_F(FailingDisk, AFolderThatCannotBeMadeStillPlaysButAFolderInUseDoesNot) {
    // A regular file stands where the parent folder should be, so creating "save" beneath it must
    // fail.
    std::ofstream(dir / "file") << "not a folder";
    auto underFile = engine::OpenSaveStore((dir / "file" / "save").string());
    ASSERT_TRUE(underFile) << underFile.error;
    EXPECT_TRUE(engine::SaveHealth::failing());
    EXPECT_NE(engine::SaveHealth::reason().find("cannot create the save folder"), std::string::npos);

    engine::SaveHealth::Reset();
    // Must stay alive through the next open. A folder in use is an error, not a reason to play on
    // without saving.
    auto holder = Reopen();
    auto second = engine::OpenSaveStore(dir.string());
    EXPECT_FALSE(second);
    EXPECT_NE(second.error.find("in use"), std::string::npos) << second.error;
}

TEST_F(FailingDisk, AFolderDeletedWhileTheGameRunsIsMadeAgainWithEverything) {
    {
        auto opened = engine::OpenSqliteStore(dir.string());
        ASSERT_TRUE(opened);
        opened.store->SetInt("currentBalance", 40);
        opened.store->SetString("gameProgress_Classic", "{\"score\": 1}");
        // The store is still open, so its database disappears beneath it.
        fs::remove_all(dir);
        opened.store->SetInt("bestScore_Classic", 700);  // the first save after the loss
        EXPECT_TRUE(fs::exists(dir / "orvane.db"));
        opened.store->SetInt("currentBalance", 41);
        EXPECT_FALSE(engine::SaveHealth::failing());
    }
    auto again = Reopen();
    EXPECT_EQ(again->GetInt("currentBalance"), 41);
    EXPECT_EQ(again->GetInt("bestScore_Classic"), 700);
    // This key was saved only before the deletion, so finding it shows that the store wrote back
    // all its values, not just those set afterwards.
    EXPECT_EQ(again->GetString("gameProgress_Classic"), "{\"score\": 1}");
}

}  // namespace
