// The interstitial the screens ask for when a finished or abandoned game is left by the back
// action. It reaches the network through the ad facade (one path to the adapter), returns at
// once and is skipped for an ad-free player.
#pragma once

#include "platform/Singleton.h"

namespace Orvane::Ads {

enum class RewardAdType {
    Empty = 0,
    GetSingleBlocks = 1,
    GetExtraMoves = 2,
    GetExtraTime = 3,
    GetExtraCoins = 4,
    GetFreeExtraCoinsFromLevelSelectionPanel = 5,
    GetLife = 6,
    RemoveBombs = 7,
};

class DirectAdsManager : public engine::Singleton<DirectAdsManager> {
public:
    static constexpr float APPOPEN_TIMEOUT = 4 * 60 * 60;  // seconds
    RewardAdType rewardAdType = RewardAdType::Empty;

    // Asked for, whether shown or not (for the game's state).
    int interstitialRequests = 0;

    void ShowInterstitialAd();
};

}  // namespace Orvane::Ads
