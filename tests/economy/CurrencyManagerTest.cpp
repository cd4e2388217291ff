// Coins and stock: defaults, payments, announcements, damaged stored values, durable purchases.
#include "economy/CurrencyManager.h"
#include "economy/EconomyFixture.h"
#include "platform/SqliteStore.h"
#include "support/TempDir.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace economy_test {
namespace {

using Orvane::CurrencyManager;

using CurrencyManagerTest = EconomyFixture;

// Exercises coin payments, power-up stock, change events and the repair of damaged stored values,
// checking both what the manager returns and what lands under the store's keys. Most tests put
// stored values in place first and then call StartManagers, which creates the manager and runs one
// frame. The last two leave the in-memory store for a SQLite one in a temporary folder, because
// they ask what is left after a kill or an exception. Here the default 240 stays out of the store
// until AddCoins writes 240 + 35 = 275.
TEST_F(CurrencyManagerTest, NewPlayerHasDefaultCoinsWrittenOnlyByTheFirstChange) {
    StartManagers();
    EXPECT_EQ(currency->GetCurrentCoinsBalance(), 240);
    EXPECT_FALSE(store.HasKey("currentBalance"));
    currency->AddCoins(35);
    EXPECT_EQ(store.GetInt("currentBalance"), 275);
}

TEST_F(CurrencyManagerTest, DeductWithTooFewCoinsChangesNothing) {
    store.SetInt("currentBalance", 34);
    StartManagers();
    int announced = 0;
    // The event is static and outlives this test, while the handler refers to a local counter. The
    // fixture clears the event in SetUp and TearDown, so no later test can call into a dead
    // variable.
    CurrencyManager::OnCurrencyUpdated.Add(this, [&](int) { ++announced; });
    EXPECT_FALSE(currency->DeductCoins(35));
    EXPECT_EQ(currency->GetCurrentCoinsBalance(), 34);
    EXPECT_EQ(announced, 0);
    bool delivered = false;
    // A refused purchase must not run the delivery callback, or the goods would be handed out
    // unpaid.
    EXPECT_FALSE(currency->Purchase(35, [&] { delivered = true; }));
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(currency->DeductCoins(34));  // exactly the price leaves 0
    EXPECT_EQ(store.GetInt("currentBalance"), 0);
    EXPECT_EQ(announced, 1);
}

TEST_F(CurrencyManagerTest, PacksAddStockAndStillAnnounceAZeroCoinChange) {
    store.SetInt("currentBalance", 100);
    StartManagers();
    std::vector<int> balances;
    CurrencyManager::OnCurrencyUpdated.Add(this, [&](int b) { balances.push_back(b); });
    // Starting at -1, which is no stock count, shows that the handler really ran.
    int rotateSeen = -1;
    currency->OnValuesChanged.Add(this, [&](int, int rotate, int, int) { rotateSeen = rotate; });
    currency->SetPacks({0, 2, 0, 0});
    EXPECT_EQ(balances, std::vector<int>{100});
    EXPECT_EQ(rotateSeen, 2);
    EXPECT_EQ(store.GetInt("currentRotatePowerUp"), 2);
    // The two rewards are checked by their total alone: 100 + 35 = 135.
    currency->OnRewardedAdRewarded("FreeCoins");
    currency->OnRewardedAdRewarded("RescueGame");
    EXPECT_EQ(currency->GetCurrentCoinsBalance(), 135);
}

TEST_F(CurrencyManagerTest, DamagedStoredValuesAreClampedOrResetAndKept) {
    struct Case {
        const char* key;
        std::variant<int, std::string> stored;
        int expected;
        const char* kept;  // text under key + "_corrupt", or null when nothing was wrong
    };
    // Text that is no number falls back to the default, 240 for coins and 0 for stock, while a
    // number out of range is clamped, so -5 becomes 0. Spaces around a number are accepted and
    // leave no corrupt copy, but a trailing letter as in "3x" rejects the whole value.
    const Case cases[] = {
        {"currentBalance", std::string("lots"), 240, "lots"},
        {"currentBalance", -5, 0, "-5"},
        {"currentBalance", 2'000'000'000, CurrencyManager::kMaxBalance, "2000000000"},
        {"currentBalance", std::string(" 77 "), 77, nullptr},
        {"currentRotatePowerUp", std::string("3x"), 0, "3x"},
        {"currentBombPowerUp", 1'000'000, CurrencyManager::kMaxStock, "1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Several cases share a key, so a corrupt copy left by one would make the " 77 " case
        // fail.
        store.DeleteAll();
        if (auto* i = std::get_if<int>(&c.stored)) store.SetInt(c.key, *i);
        else store.SetString(c.key, std::get<std::string>(c.stored));
        CurrencyManager probe;  // read through a fresh manager
        probe.Initialise();
        // Any key other than the first two is read as bomb stock, so a case with a new key needs
        // its own branch here.
        const int got = std::string(c.key) == "currentBalance" ? probe.currentBalance
                        : std::string(c.key) == "currentRotatePowerUp" ? probe.currentRotatePowerUp
                                                                       : probe.currentBombPowerUp;
        EXPECT_EQ(got, c.expected);
        const std::string corrupt = std::string(c.key) + "_corrupt";
        if (c.kept) EXPECT_EQ(store.GetString(corrupt), c.kept);
        else EXPECT_FALSE(store.HasKey(corrupt));
    }
}

// A purchase pays and delivers in one transaction: a process killed right after it keeps both.
TEST_F(CurrencyManagerTest, PurchaseSurvivesKillRightAfter) {
    const auto dir = testing_support::MakeTempDir("orvane-purchase-");
    ASSERT_FALSE(dir.empty());
    // The fork comes before any SQLite store is opened, since a connection must not be carried
    // into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto opened = engine::OpenSqliteStore(dir.string());
        // _exit skips the test framework's cleanup in the child, and the differing codes tell the
        // parent which step failed.
        if (!opened) _exit(3);
        engine::KeyValueStore::SetCurrent(opened.store.get());
        engine::PlayerPrefs::SetInt("currentBalance", 100);
        CurrencyManager manager;
        const bool paid =
            manager.Purchase(60, [] { engine::PlayerPrefs::SetInt("ThemeUnlockStatus_X", 1); });
        if (!paid) _exit(4);
        // SIGKILL cannot be caught, so no destructor or flush runs and the parent finds just what
        // Purchase had already written.
        raise(SIGKILL);
        _exit(5);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
    auto reopened = engine::OpenSqliteStore(dir.string());
    ASSERT_TRUE(reopened);
    // 100 - 60 = 40 together with the unlock flag shows that payment and delivery were both kept.
    EXPECT_EQ(reopened.store->GetInt("currentBalance"), 40);
    EXPECT_EQ(reopened.store->GetInt("ThemeUnlockStatus_X"), 1);
    reopened.store.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(CurrencyManagerTest, BatchThatThrowsLeavesNothingBehind) {
    const auto dir = testing_support::MakeTempDir("orvane-batch-");
    auto opened = engine::OpenSqliteStore(dir.string());
    ASSERT_TRUE(opened);
    opened.store->SetInt("currentBalance", 100);
    // The write of 40 happens before the throw, so reading 100 afterwards proves a rollback, and
    // the exception still reaches the caller.
    EXPECT_THROW(opened.store->Batch([&] {
        opened.store->SetInt("currentBalance", 40);
        throw std::runtime_error("delivery failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(opened.store->GetInt("currentBalance"), 100);
    opened.store.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace economy_test
