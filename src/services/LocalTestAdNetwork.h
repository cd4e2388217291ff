// An ad network that never leaves the machine, for tests and by hand: ads load 2 s after the
// network starts; a show covers the screen with a house ad for the game whose close button
// appears after 5 s; closing a rewarded ad rewards it. The next ad loads 2 s after a close.
#pragma once

#include "services/AdHelper.h"

namespace engine {
class GameObject;
}

namespace Orvane::Ads {

class LocalTestAdNetwork : public AdHelper {
public:
    static constexpr float kLoadDelay = 2.0f;
    static constexpr float kCloseButtonDelay = 5.0f;
    static constexpr const char* kAdScreenName = "HouseAd";
    static constexpr const char* kCloseButtonName = "btnHouseAdClose";

    void Awake() override;
    void OnDestroy() override;

    void InitializeAdNetwork() override;
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsInterstitialAvailable() override { return m_interstitialLoaded && !m_showing; }
    void ShowInterstitial() override;
    bool IsRewardedAvailable() override { return m_rewardedLoaded && !m_showing; }
    void ShowRewarded() override;

    bool showing() const { return m_showing; }
    // Whether the shown house ad offers its close button yet (it comes after 5 s).
    bool closeButtonShown() const;

private:
    bool m_started = false;
    bool m_interstitialLoaded = false;
    bool m_rewardedLoaded = false;
    bool m_showing = false;
    bool m_showingRewarded = false;
    engine::GameObject* m_screen = nullptr;

    void LoadAds();
    void Show(bool rewarded);
    void BuildScreen(bool rewarded);
    void OnClosePressed();
};

}  // namespace Orvane::Ads
