// The ad facade: reads "AdSettings", settles the player's consent, creates the adapter of the
// configured network and offers banner, interstitial (paced) and rewarded ads. Nothing in play
// waits on it: every request returns at once and a missing adapter makes it a no-op.
#pragma once

#include "platform/Event.h"
#include "platform/Singleton.h"
#include "services/AdHelper.h"
#include "services/AdSettings.h"

#include <functional>
#include <string>

namespace Orvane::Ads {

class AdManager : public engine::Singleton<AdManager> {
public:
    static constexpr const char* kConsentVerifiedKey = "consentVerified";
    static constexpr const char* kConsentAllowedKey = "consentAllowed";

    bool hasInitialised = false;
    AdNetworkSelection selectedAdNetwork = AdNetworkSelection::Custom;
    AdHelper* adBehaviour = nullptr;
    std::string adComponentType;
    std::string rewardedVideoTag;
    AdSettings adSettings;
    float lastInterstitialShownTime = 0;
    bool consentVerified = false;
    bool consentAllowed = false;
    bool consentCheckAttempted = false;

    // How the consent question reaches the screens (the popup queue); set by the scene.
    std::function<void()> showConsentDialogue;
    // The record's error, when it was rejected (ads are then disabled).
    std::string settingsError;

    static inline engine::Event<> OnSdkInitialisedEvent;
    static inline engine::Event<> OnBannerLoadedEvent;
    static inline engine::Event<std::string> OnBannerLoadFailedEvent;
    static inline engine::Event<> OnInterstitialLoadedEvent;
    static inline engine::Event<std::string> OnInterstitialLoadFailedEvent;
    static inline engine::Event<> OnInterstitialShownEvent;
    static inline engine::Event<> OnInterstitialClosedEvent;
    static inline engine::Event<> OnRewardedLoadedEvent;
    static inline engine::Event<std::string> OnRewardedLoadFailedEvent;
    static inline engine::Event<> OnRewardedShownEvent;
    static inline engine::Event<> OnRewardedClosedEvent;
    static inline engine::Event<std::string> OnRewardedAdRewardedEvent;
    static inline engine::Event<bool, bool> OnConsentVerifiedEvent;

    void Awake() override;
    void Start() override;

    // Settings as loaded at start (tests replace them before Start).
    void UseSettings(const AdSettings& settings) { adSettings = settings; m_settingsGiven = true; }

    void ShowBanner();
    void HideBanner();
    bool IsInterstitialAvailable();
    void ShowInterstitial();
    bool IsRewardedAvailable();
    void ShowRewardedWithTag(const std::string& tag);
    void SetConsentStatus(bool allowed);

    void VerifyConsent();

    // Adapter callbacks.
    void OnSdkInitialised() { OnSdkInitialisedEvent.Raise(); }
    void OnBannerLoaded() { OnBannerLoadedEvent.Raise(); }
    void OnBannerLoadFailed(const std::string& reason) { OnBannerLoadFailedEvent.Raise(reason); }
    void OnInterstitialLoaded() { OnInterstitialLoadedEvent.Raise(); }
    void OnInterstitialLoadFailed(const std::string& reason) {
        OnInterstitialLoadFailedEvent.Raise(reason);
    }
    void OnInterstitialShown();
    void OnInterstitialClosed();
    void OnRewardedLoaded() { OnRewardedLoadedEvent.Raise(); }
    void OnRewardedLoadFailed(const std::string& reason) { OnRewardedLoadFailedEvent.Raise(reason); }
    void OnRewardedShown() {
        ++rewardedShown;
        OnRewardedShownEvent.Raise();
    }
    void OnRewardedClosed() { OnRewardedClosedEvent.Raise(); }
    void OnRewardedAdRewarded() { OnRewardedAdRewardedEvent.Raise(rewardedVideoTag); }

    // What was shown this run (for the game's state).
    int interstitialsShown = 0;
    int rewardedShown = 0;

private:
    bool m_settingsGiven = false;

    void GetUserConsent();
    void OnConsentVerificationCompleted();
    void CreateAdapter();
};

}  // namespace Orvane::Ads
