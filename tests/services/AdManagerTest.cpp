// The ad facade: the strict settings reader, interstitial pacing, the ad-free player and the
// tag a reward carries, on the local test network.
#include "services/AdManager.h"
#include "services/AdSettings.h"
#include "services/DirectAdsManager.h"
#include "services/LocalTestAdNetwork.h"
#include "services/PersistentRoot.h"

#include "support/SceneFixture.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orvane::Ads;

TEST(AdSettingsReader, RejectsABadRecordNamingTheFieldAndTurnsAdsOff) {
    struct Case {
        const char* text;
        const char* field;  // null: accepted
    };
    // The reader is strict both ways: values out of range or of the wrong type are refused, and so
    // are unknown keys, with the misspelled key itself named. The last record lacks its closing
    // brace, so the error names the source passed in. "delayBetweenIngerstitials" is the key as
    // the reader knows it; spelling it differently here would make it unknown.
    const Case cases[] = {
        {R"({"selectedAdNetwork": 4, "delayBetweenIngerstitials": 60})", nullptr},
        {R"({"selectedAdNetwork": 7})", "selectedAdNetwork"},
        {R"({"selectedAdNetwork": -1})", "selectedAdNetwork"},
        {R"({"delayBetweenIngerstitials": -5})", "delayBetweenIngerstitials"},
        {R"({"consentSelection": 2})", "consentSelection"},
        {R"({"adsEnabled": "yes"})", "adsEnabled"},
        {R"({"adsEnabeld": true})", "adsEnabeld"},
        {R"({"adsEnabled": true)", "AdSettings.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = ReadAdSettingsText(c.text, "AdSettings.json");
        if (!c.field) {
            EXPECT_EQ(result.error, "");
            // The accepted record does not mention adsEnabled, so this also pins its default.
            EXPECT_TRUE(result.settings.adsEnabled);
            EXPECT_EQ(result.settings.delayBetweenIngerstitials, 60);
            continue;
        }
        EXPECT_NE(result.error.find(c.field), std::string::npos) << result.error;
        EXPECT_FALSE(result.settings.adsEnabled);
    }
}

class AdManagerTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The store has to be current before PlayerPrefs writes to it. It is a member of the
        // fixture, so each test starts with its own.
        engine::KeyValueStore::SetCurrent(&store);
        engine::PlayerPrefs::SetInt(AdManager::kConsentVerifiedKey, 1);
    }
    void TearDown() override {
        // The scene goes first, while its components can still reach the store; the pointer is
        // cleared before the `store` member is destroyed.
        SceneFixture::TearDown();
        engine::KeyValueStore::SetCurrent(nullptr);
    }

    AdManager* Start(AdSettings settings) {
        auto* host = scene->CreateGameObject("Ads");
        auto* ads = host->AddComponent<AdManager>();
        // Settings are handed over before the first Frame, so the manager starts up with them.
        ads->UseSettings(settings);
        host->AddComponent<DirectAdsManager>();
        Frame();
        Seconds(2.5);  // the network starts 0.1 s after consent and loads 2 s later
        return ads;
    }
    LocalTestAdNetwork* Network(AdManager* ads) { return dynamic_cast<LocalTestAdNetwork*>(ads->adBehaviour); }
    // Waits for the close button and presses it, as the player would.
    void CloseAd() {
        // The extra 0.1 s steps past the moment the button appears.
        Seconds(LocalTestAdNetwork::kCloseButtonDelay + 0.1);
        engine::GameObject* close = scene->Find(LocalTestAdNetwork::kCloseButtonName);
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->activeInHierarchy());
        // Raising onClick runs the button's handlers directly, with no pointer input involved.
        close->GetComponent<engine::Button>()->onClick.Raise();
        Frame();
    }

    engine::MemoryStore store;
};

TEST_F(AdManagerTest, InterstitialsArePacedFromTheCloseOfTheLast) {
    AdSettings settings;
    settings.delayBetweenIngerstitials = 60;
    AdManager* ads = Start(settings);
    // The first interstitial shows about 2.5 s after the start despite the 60 s delay: pacing
    // applies only between two of them.
    ads->ShowInterstitial();
    EXPECT_EQ(ads->interstitialsShown, 1);
    CloseAd();
    const float closedAt = ads->lastInterstitialShownTime;
    ASSERT_GT(closedAt, 0);
    Seconds(30);
    ads->ShowInterstitial();
    EXPECT_EQ(ads->interstitialsShown, 1) << "30 s after the close";
    // Waits out the rest as read from the clock, so frame rounding in the earlier waits does not
    // add up. Closed at 10 s and now at 40 s, this waits 30.02 s, just past the limit.
    Seconds(closedAt + 60 - engine::Time::time() + 0.02);
    ads->ShowInterstitial();
    EXPECT_EQ(ads->interstitialsShown, 2) << "60 s after the close";
}

TEST_F(AdManagerTest, AnAdFreePlayerGetsNoInterstitialFromTheBackAction) {
    AdManager* ads = Start({});
    scene->CreateGameObject("PersistentRoot")->AddComponent<Orvane::PersistentRoot>();
    Frame();
    DirectAdsManager::Instance()->ShowInterstitialAd();
    EXPECT_EQ(ads->interstitialsShown, 0);
    // Deleting the key takes effect on the very next request, with no frame in between.
    engine::PlayerPrefs::DeleteKey(Orvane::PersistentRoot::kUserAdFreeKey);
    DirectAdsManager::Instance()->ShowInterstitialAd();
    EXPECT_EQ(ads->interstitialsShown, 1);
}

TEST_F(AdManagerTest, TheRewardCarriesTheTagOfTheLatestRequest) {
    std::vector<std::string> rewarded;
    AdManager::OnRewardedAdRewardedEvent.Add(this, [&](const std::string& tag) { rewarded.push_back(tag); });
    AdManager* ads = Start({});
    ASSERT_TRUE(ads->IsRewardedAvailable());
    ads->ShowRewardedWithTag("RescueGame");
    ads->ShowRewardedWithTag("FreeCoins");  // the ad is already showing: only the tag changes
    CloseAd();
    // The event is static and the handler refers to a local vector, so it must be removed before
    // the test returns.
    AdManager::OnRewardedAdRewardedEvent.Remove(this);
    // Two requests but one ad, hence exactly one reward.
    EXPECT_EQ(rewarded, std::vector<std::string>{"FreeCoins"});
    EXPECT_FALSE(ads->IsRewardedAvailable()) << "the next ad loads 2 s after the close";
    Seconds(2.1);
    EXPECT_TRUE(ads->IsRewardedAvailable());
}

TEST_F(AdManagerTest, DisabledAdsStillSettleConsentButCreateNoAdapter) {
    std::vector<bool> verified;
    // Added before Start, because consent settles while Start runs.
    AdManager::OnConsentVerifiedEvent.Add(this, [&](bool v, bool) { verified.push_back(v); });
    AdSettings settings;
    settings.adsEnabled = false;
    AdManager* ads = Start(settings);
    AdManager::OnConsentVerifiedEvent.Remove(this);
    EXPECT_EQ(verified, std::vector<bool>{true});
    EXPECT_EQ(ads->adBehaviour, nullptr);
    ads->ShowRewardedWithTag("FreeCoins");
    // The tag is recorded even though there is no adapter to show an ad.
    EXPECT_EQ(ads->rewardedVideoTag, "FreeCoins");
    EXPECT_EQ(ads->rewardedShown, 0);
}

}  // namespace
