// Daily rewards: when one is due on the calendar, the series day, the week of panels, and clocks
// set back.
#include "economy/EconomyFixture.h"

namespace economy_test {
namespace {

using Orvane::DailyRewardManager;
using DailyRewardTest = EconomyFixture;

// Checks when a daily reward is offered, which series day it carries and what collecting it
// credits, with the clock at noon on 2 March 2026 unless a test moves it. Offers follow sessions:
// the 0.6 seconds after a start let the session be counted, and the first session brings no offer
// while the second does. Collecting stores the day and pays into the currency and lives managers
// on the same object. The calendar test instead calls the check directly on a bare manager.
TEST_F(DailyRewardTest, SecondSessionOffersDayOneAndCollectingRecordsIt) {
    int offers = 0;
    DailyRewardManager::OnDailyRewardAvailableEvent.Add(this, [&] { ++offers; });
    StartManagers();
    Seconds(0.6);
    EXPECT_EQ(store.GetInt("currentSessionCount"), 1);
    EXPECT_EQ(offers, 0);
    RestartGame();
    Seconds(0.6);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(daily->currentRewardDay, 1);
    currency->GetCurrentCoinsBalance();
    daily->CollectCurrentReward();
    EXPECT_EQ(store.GetInt("lastRewardDay"), 1);
    EXPECT_EQ(currency->GetCurrentCoinsBalance(), 240 + 25);  // day 1 of the shipped table
    daily->CollectCurrentReward();  // one collection per offer
    EXPECT_EQ(currency->GetCurrentCoinsBalance(), 265);
}

TEST_F(DailyRewardTest, CalendarDaysDecide) {
    struct Case {
        const char* name;
        engine::DateTime collected, now;
        int lastDay;
        bool due;
        int offeredDay;
    };
    // The date decides, not the hours passed: two minutes across midnight make a reward due,
    // almost 24 hours within one day do not. Missed days do not restart the series, so 4 is
    // followed by 5. A clock behind the last collection resets the day to 0 and removes the stored
    // day.
    const Case cases[] = {
        {"23:59 then 00:01", {2026, 3, 2, 23, 59}, {2026, 3, 3, 0, 1}, 4, true, 5},
        {"same day", {2026, 3, 2, 0, 1}, {2026, 3, 2, 23, 59}, 4, false, 4},
        {"three days missed", {2026, 3, 2, 10}, {2026, 3, 6, 10}, 4, true, 5},
        {"clock set back a day", {2026, 3, 2, 10}, {2026, 3, 1, 10}, 4, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        store.SetInt("lastRewardDay", c.lastDay);
        store.SetString("lastRewardCollectionDate", std::to_string(c.collected.Ticks()));
        SetClock(c.now);
        DailyRewardManager manager;
        // No frame starts this manager, so its day is set by hand to match the store.
        manager.currentRewardDay = c.lastDay;
        manager.CheckForDailyReward();
        EXPECT_EQ(manager.isDailyRewardAvailable, c.due);
        EXPECT_EQ(manager.currentRewardDay, c.offeredDay);
        EXPECT_EQ(store.HasKey("lastRewardDay"), c.offeredDay != 0);
    }
}

TEST_F(DailyRewardTest, SeriesDayNineCreditsTheSecondPanel) {
    EXPECT_EQ(DailyRewardManager::WeekDayOf(9), 2);
    // Multiples of seven must give 7, where a plain remainder would give 0.
    EXPECT_EQ(DailyRewardManager::WeekDayOf(7), 7);
    EXPECT_EQ(DailyRewardManager::WeekDayOf(14), 7);
    Orvane::DailyRewardSettings three;
    three.allDayRewards = {{10}, {20}, {30}};
    // Day 6 of a three-day table wraps to its last entry: (6 - 1) % 3 = 2, which pays 30.
    EXPECT_EQ(DailyRewardManager::GetRewardForDay(three, 6).allCoinRewards, 30);
    EXPECT_EQ(DailyRewardManager::GetRewardForDay(three, 1).allCoinRewards, 10);

    store.SetInt("lastRewardDay", 8);
    store.SetString("lastRewardCollectionDate",
                    std::to_string(engine::DateTime{2026, 3, 1, 9}.Ticks()));
    // With earlier sessions on record, this start is not the first one, which would get no offer.
    store.SetInt("currentSessionCount", 5);
    StartManagers();
    Seconds(0.6);
    ASSERT_TRUE(daily->isDailyRewardAvailable);
    EXPECT_EQ(daily->currentRewardDay, 9);
    daily->CollectCurrentReward();  // day 2 of the shipped table: 50 coins
    EXPECT_EQ(currency->GetCurrentCoinsBalance(), 290);
    EXPECT_EQ(store.GetInt("lastRewardDay"), 9);
}

TEST_F(DailyRewardTest, LifeRewardsReachTheLivesCount) {
    store.SetInt("lastRewardDay", 4);  // day 5 of the shipped table: two lives
    store.SetString("lastRewardCollectionDate",
                    std::to_string(engine::DateTime{2026, 3, 1, 9}.Ticks()));
    store.SetInt("currentSessionCount", 5);
    StartManagers();
    Seconds(0.6);
    daily->CollectCurrentReward();
    // Lives start at the full 5, so 7 shows that a reward may pass the cap. The currency manager's
    // own count holds just the 2 granted.
    EXPECT_EQ(health->GetCurrentHealth(), 7);
    EXPECT_EQ(currency->currentHealth, 2);
}

}  // namespace
}  // namespace economy_test
