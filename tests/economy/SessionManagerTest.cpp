// Sessions: the first start, returns from the background around the two-minute mark, the day
// counter, and the review prompt rules.
#include "economy/EconomyFixture.h"
#include "profile/ReviewPrompt.h"

namespace economy_test {
namespace {

using Orvane::SessionInfo;
using Orvane::SessionManager;
using SessionManagerTest = EconomyFixture;

// Checks how sessions are counted on start and on return from the background, and when the review
// prompt may appear. A session is recorded about half a second after the start or return, so the
// tests run 0.6 seconds before reading the count. The per-day counter's key carries the year and
// the day of the year, 31 + 28 + 2 = 61 for 2 March 2026.
TEST_F(SessionManagerTest, FirstStartCountsOneSessionHalfASecondLater) {
    std::vector<SessionInfo> seen;
    SessionManager::OnSessionUpdatedEvent.Add(this, [&](const SessionInfo& i) { seen.push_back(i); });
    StartManagers();
    Seconds(0.4);
    EXPECT_TRUE(seen.empty());
    Seconds(0.2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].currentSessionCount, 1);
    EXPECT_EQ(seen[0].currentSessionOfDay, 1);
    EXPECT_EQ(seen[0].durationSinceLastAccessed, 0);
    EXPECT_EQ(store.GetInt("currentSessionOfDay_2026_61"), 1);  // 2 March 2026
}

TEST_F(SessionManagerTest, OnlyTwoMinutesAwayMakeANewSession) {
    StartManagers();
    Seconds(0.6);
    struct Case {
        double away;
        bool dropPauseTime;
        int sessionsAfter;
    };
    // The cases run in order on one store, so the counts build up from the session of the start.
    // 119 seconds away keep it at 1, exactly 120 make it 2, and a missing pause time counts as a
    // new session even after 5 seconds.
    const Case cases[] = {{119, false, 1}, {120, false, 2}, {5, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        engine::Application::SetPaused(true);
        // The key is deleted after pausing and before resuming, so the return finds no pause time.
        if (c.dropPauseTime) store.DeleteKey("lastPauseTime");  // a crash while away
        device.AdvanceSeconds(c.away);
        engine::Application::SetPaused(false);
        Seconds(0.6);
        EXPECT_EQ(store.GetInt("currentSessionCount"), c.sessionsAfter);
    }
}

TEST_F(SessionManagerTest, ReviewRulesFollowTheCountLists) {
    StartManagers();  // shipped lists: launch 3, 8, 15, 30; game over 5, 12, 25
    EXPECT_TRUE(Orvane::ReviewPrompt::ShouldShowOnLaunch(3));
    EXPECT_FALSE(Orvane::ReviewPrompt::ShouldShowOnLaunch(4));
    EXPECT_TRUE(Orvane::ReviewPrompt::ShouldShowOnGameOver(12));
    EXPECT_FALSE(Orvane::ReviewPrompt::NavigateToStore(4.0f));
    EXPECT_FALSE(store.HasKey("AppRated"));
    EXPECT_TRUE(Orvane::ReviewPrompt::NavigateToStore(5.0f));
    // Exactly one call means the 4.0 rating opened nothing.
    ASSERT_EQ(device.CallsOf("url").size(), 1u);
    EXPECT_EQ(device.CallsOf("url")[0].args[0],
              "https://play.google.com/store/apps/details?id=com.orvane.blocks");
    // 8 is on the launch list, so the refusal comes from the stored rating.
    EXPECT_FALSE(Orvane::ReviewPrompt::ShouldShowOnLaunch(8));  // rated: spared
    profile_test::ProfileFixture::Restart();
    auto* profile = Spawn<Orvane::ProfileManager>("Profile");
    profile->Initialise();
    // With the setting off, the same count of 8 prompts again although the rating is still stored.
    profile->appSettings->neverShowReviewPopupIfRated = false;
    EXPECT_TRUE(Orvane::ReviewPrompt::ShouldShowOnLaunch(8));
    profile->appSettings->currentAndroidStore = 1;
    profile->appSettings->amazonReviewURL = "https://amazon.example/review";
    EXPECT_TRUE(Orvane::ReviewPrompt::NavigateToStore(5.0f));
    EXPECT_EQ(device.CallsOf("url").back().args[0], "https://amazon.example/review");
}

}  // namespace
}  // namespace economy_test
