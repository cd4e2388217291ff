// The "AdSettings" record: which ad network, which ad kinds, consent and interstitial pacing.
#pragma once

#include <optional>
#include <string>

namespace Orvane::Ads {

enum class ConsentSelection { NotRequired = 0, RequiredAll = 1 };

// 0 to 3: the ad networks; this build ships one of them, the local test network (0), which
// behaves like a network without leaving the machine. 4: the game's own empty adapter.
enum class AdNetworkSelection { LocalTest = 0, Network1 = 1, Network2 = 2, Network3 = 3, Custom = 4 };

struct AdSettings {
    bool enableConsent = true;
    ConsentSelection consentSelection = ConsentSelection::RequiredAll;
    bool adsEnabled = true;
    AdNetworkSelection selectedAdNetwork = AdNetworkSelection::LocalTest;
    bool bannerAdsEnabled = false;
    bool showBannerOnLoad = false;
    bool interstitialAdsEnabled = true;
    bool showInterstitialOnGameOver = true;
    int delayBetweenIngerstitials = 0;  // seconds
    bool rewardedAdsEnabled = true;
};

struct AdSettingsResult {
    AdSettings settings;
    std::string error;  // empty when the record was read
};

// Reads the record strictly: an unknown field, a value of the wrong type, a network or consent
// number out of range or a negative pacing fails with the field named; the result then has ads
// disabled. A missing record gives the defaults with ads on the empty adapter.
AdSettingsResult LoadAdSettings(const std::string& name = "AdSettings");
AdSettingsResult ReadAdSettingsText(const std::string& text, const std::string& sourceName);

}  // namespace Orvane::Ads
