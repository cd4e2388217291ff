// Lives on the wall clock: spending, regeneration while running and while closed, buying, and
// clocks that jump.
#include "economy/EconomyFixture.h"

#include <cmath>

namespace economy_test {
namespace {

using HealthControllerTest = EconomyFixture;

TEST_F(HealthControllerTest, SpentAtNoonComesBackAtTenPast) {
    StartManagers();
    ASSERT_EQ(health->GetCurrentHealth(), 5);
    EXPECT_EQ(health->GetCurrentTime(), "full");
    health->UseEnergy();
    EXPECT_EQ(store.GetInt("currentEnergy"), 4);  // durable at once
    Pass(1);
    EXPECT_EQ(health->GetCurrentTime(), "09:59");
    EXPECT_EQ(health->GetCurrentHealth(), 4);
    Pass(599);  // 12:10:00 exactly: due, not yet past
    Pass(0.5);
    EXPECT_EQ(health->GetCurrentHealth(), 5);
    EXPECT_EQ(health->GetCurrentTime(), "full");
    EXPECT_EQ(store.GetInt("currentEnergy"), 5);
    Frame();  // the sequence ends on its next step
    EXPECT_FALSE(health->isRestoring);
}

// While lives are missing the wall clock is read when the next life is due (and at the longest
// sleep), not every frame; on a clock that runs with the scene the life still comes back on time.
TEST_F(HealthControllerTest, RestoringSleepsUntilTheNextLifeIsDue) {
    struct SceneClock : engine::RecordingDevice {
        const engine::Scene* scene = nullptr;
        mutable int reads = 0;
        engine::DateTime Now() const override {
            ++reads;
            const double run = scene->time().realtimeSinceStartup;
            return engine::DateTime::FromTicks(nowTicks + std::llround(run * engine::kTicksPerSecond));
        }
    } clock;
    clock.nowTicks = device.nowTicks;
    clock.scene = scene.get();
    engine::Device::SetCurrent(&clock);
    StartManagers();
    health->UseEnergy();
    const int before = clock.reads;
    Seconds(599);  // 35,940 frames
    EXPECT_EQ(health->GetCurrentHealth(), 4);
    EXPECT_TRUE(health->isRestoring);
    EXPECT_LT(clock.reads - before, 600 / Orvane::HealthController::kLongestSleep + 10);
    Seconds(1.5);
    EXPECT_EQ(health->GetCurrentHealth(), 5);
    EXPECT_EQ(health->GetCurrentTime(), "full");
    EXPECT_EQ(store.GetInt("currentEnergy"), 5);
    engine::Device::SetCurrent(&device);
}

TEST_F(HealthControllerTest, LivesDueWhileClosedComeBackAtOnceUpToTheCap) {
    StartManagers();
    health->UseEnergy();
    health->UseEnergy();  // 3 lives, the next due at 12:10
    RestartGame();
    EXPECT_EQ(health->GetCurrentHealth(), 3);
    scene.reset();  // closed for 35 minutes
    device.AdvanceSeconds(35 * 60);
    RestartGame();
    EXPECT_EQ(health->GetCurrentHealth(), 5);
    EXPECT_EQ(health->GetCurrentTime(), "full");
}

TEST_F(HealthControllerTest, BoughtLivesGoAboveTheCapAndNeedNoTimer) {
    store.SetInt("currentBalance", 60);
    StartManagers();
    health->UseEnergy();
    ASSERT_TRUE(health->isRestoring);
    EXPECT_TRUE(health->BuyLivesWithCoins());
    EXPECT_EQ(health->GetCurrentHealth(), 9);
    EXPECT_EQ(store.GetInt("currentEnergy"), 9);
    EXPECT_EQ(store.GetInt("currentBalance"), 10);
    Frame();
    EXPECT_FALSE(health->isRestoring);
    EXPECT_EQ(health->GetCurrentTime(), "full");
    EXPECT_FALSE(health->BuyLivesWithCoins());  // 10 coins: nothing bought
    EXPECT_EQ(health->GetCurrentHealth(), 9);
}

TEST_F(HealthControllerTest, NoLifeLeftStaysAtZero) {
    store.SetInt("currentEnergy", 0);
    StartManagers();
    health->UseEnergy();
    EXPECT_EQ(health->GetCurrentHealth(), 0);
}

TEST_F(HealthControllerTest, ClockJumpsNeitherOverfillNorStall) {
    StartManagers();
    health->UseEnergy();
    health->UseEnergy();
    Pass(-24 * 3600);  // the date set back a day: the next life is at most 10 minutes away
    EXPECT_EQ(health->GetCurrentHealth(), 3);
    EXPECT_LE(health->SecondsToNextLife(), 600);
    Pass(601);
    EXPECT_EQ(health->GetCurrentHealth(), 4);
    Pass(365 * 24 * 3600.0);  // a year ahead: full, never more
    EXPECT_EQ(health->GetCurrentHealth(), 5);
    Pass(-365 * 24 * 3600.0);
    health->UseEnergy();
    Pass(1);
    EXPECT_EQ(health->GetCurrentHealth(), 4);
    EXPECT_EQ(health->GetCurrentTime(), "09:59");
}

TEST_F(HealthControllerTest, DamagedStoredLivesAndTimesAreRepaired) {
    store.SetString("currentEnergy", "many");
    store.SetString("nextEnergyTime", "tomorrow");
    StartManagers();
    EXPECT_EQ(health->GetCurrentHealth(), 5);
    EXPECT_EQ(store.GetString("currentEnergy_corrupt"), "many");
    EXPECT_EQ(store.GetString("nextEnergyTime_corrupt"), "tomorrow");
    store.SetInt("currentEnergy", -3);
    RestartGame();
    EXPECT_EQ(health->GetCurrentHealth(), 0);
    Frame();
    EXPECT_TRUE(health->isRestoring);
}

}  // namespace
}  // namespace economy_test
