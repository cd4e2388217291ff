// What the ad facade asks of an ad-network adapter. Show operations return at once; the adapter
// reports loads, shows, closes and rewards through the AdManager callbacks.
#pragma once

#include "platform/Component.h"

namespace Orvane::Ads {

class AdHelper : public engine::Behaviour {
public:
    virtual void InitializeAdNetwork() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual void ShowRewarded() = 0;
};

// The game's own empty adapter: nothing is ever available, nothing is shown or reported.
class CustomAdManager : public AdHelper {
public:
    void InitializeAdNetwork() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedAvailable() override { return false; }
    void ShowRewarded() override {}
};

}  // namespace Orvane::Ads
