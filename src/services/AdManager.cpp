// Consent, adapter creation, pacing and the facade's requests.
#include "services/AdManager.h"

#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "services/LocalTestAdNetwork.h"

namespace Orvane::Ads {

// Takes ads from settings and consent to a working adapter, then gates the game's requests to it.
// Start loads the settings unless they were given beforehand, and the consent check either reuses
// the stored answer or asks for one. Every settled answer ends in OnConsentVerificationCompleted,
// which creates the adapter once and schedules its initialisation under the name registered here.
// Until then the adapter pointer is null and requests do nothing.
void AdManager::Awake() {
    RegisterMethod("InitializeAdNetwork", [this] {
        if (adSettings.adsEnabled && adBehaviour) adBehaviour->InitializeAdNetwork();
    });
}

void AdManager::Start() {
    if (!m_settingsGiven) {
        auto loaded = LoadAdSettings();
        adSettings = loaded.settings;
        settingsError = loaded.error;
        // A rejected record already has ads switched off, so logging is enough and the consent
        // check still runs.
        if (!settingsError.empty())
            engine::Log::Error("ads disabled: {}", settingsError);
    }
    VerifyConsent();
}

void AdManager::VerifyConsent() {
    // The key's presence marks the question as settled, not its value: a refusal is stored as
    // verified 1, allowed 0.
    if (engine::PlayerPrefs::HasKey(kConsentVerifiedKey)) {
        consentVerified = true;
        consentAllowed = engine::PlayerPrefs::GetInt(kConsentAllowedKey, 0) != 0;
        OnConsentVerificationCompleted();
        return;
    }
    if (consentCheckAttempted) return;
    // Set before asking, so a second call while the question is open does not ask again. It is
    // held in memory only, so an unanswered question returns on the next run.
    consentCheckAttempted = true;
    GetUserConsent();
}

void AdManager::GetUserConsent() {
    if (!adSettings.enableConsent || adSettings.consentSelection == ConsentSelection::NotRequired) {
        consentVerified = true;
        engine::PlayerPrefs::SetInt(kConsentVerifiedKey, 1);
        engine::PlayerPrefs::SetInt(kConsentAllowedKey, 0);
        OnConsentVerificationCompleted();
        return;
    }
    // Settled only by the player's answer (SetConsentStatus).
    if (showConsentDialogue) showConsentDialogue();
}

void AdManager::SetConsentStatus(bool allowed) {
    // Both keys must be written first, because the completion step reads its state back from the
    // store.
    engine::PlayerPrefs::SetInt(kConsentVerifiedKey, 1);
    engine::PlayerPrefs::SetInt(kConsentAllowedKey, allowed ? 1 : 0);
    OnConsentVerificationCompleted();
}

void AdManager::OnConsentVerificationCompleted() {
    consentVerified = engine::PlayerPrefs::HasKey(kConsentVerifiedKey);
    consentAllowed = engine::PlayerPrefs::GetInt(kConsentAllowedKey, 0) != 0;
    // Raised before the checks below, so listeners hear the answer even with ads disabled or an
    // adapter already in place.
    OnConsentVerifiedEvent.Raise(consentVerified, consentAllowed);
    if (!adSettings.adsEnabled || hasInitialised) return;
    selectedAdNetwork = adSettings.selectedAdNetwork;
    CreateAdapter();
    Invoke("InitializeAdNetwork", 0.1f);
    hasInitialised = true;
}

void AdManager::CreateAdapter() {
    switch (selectedAdNetwork) {
        case AdNetworkSelection::LocalTest:
            adBehaviour = gameObject()->AddComponent<LocalTestAdNetwork>();
            adComponentType = "LocalTestAdNetwork";
            break;
        case AdNetworkSelection::Custom:
            adBehaviour = gameObject()->AddComponent<CustomAdManager>();
            adComponentType = "CustomAdManager";
            break;
        default:
            // Networks 1 to 3 need their SDKs, which this build does not carry.
            engine::Log::Warn("ads: network {} is not part of this build; no ads are shown",
                              static_cast<int>(selectedAdNetwork));
            adBehaviour = gameObject()->AddComponent<CustomAdManager>();
            adComponentType = "CustomAdManager";
            break;
    }
}

void AdManager::ShowBanner() {
    if (adSettings.adsEnabled && adSettings.bannerAdsEnabled && adBehaviour) adBehaviour->ShowBanner();
}

void AdManager::HideBanner() {
    if (adSettings.adsEnabled && adSettings.bannerAdsEnabled && adBehaviour) adBehaviour->HideBanner();
}

bool AdManager::IsInterstitialAvailable() {
    return adSettings.adsEnabled && adSettings.interstitialAdsEnabled && adBehaviour &&
           adBehaviour->IsInterstitialAvailable();
}

void AdManager::ShowInterstitial() {
    const float now = engine::Time::time();
    // Zero means no interstitial has closed yet, so the first one is not held back. With a delay
    // of 30 and a close at 100, a request at 120 is dropped and one at 130 passes.
    // IsInterstitialAvailable does not look at this pacing.
    if (lastInterstitialShownTime > 0 &&
        now - lastInterstitialShownTime < static_cast<float>(adSettings.delayBetweenIngerstitials))
        return;
    if (adSettings.adsEnabled && adSettings.interstitialAdsEnabled && adBehaviour)
        adBehaviour->ShowInterstitial();
}

bool AdManager::IsRewardedAvailable() {
    return adSettings.adsEnabled && adSettings.rewardedAdsEnabled && adBehaviour &&
           adBehaviour->IsRewardedAvailable();
}

void AdManager::ShowRewardedWithTag(const std::string& tag) {
    // Kept until the reward callback raises it; a newer request replaces the tag, even if no ad
    // can be shown.
    rewardedVideoTag = tag;
    if (adSettings.adsEnabled && adSettings.rewardedAdsEnabled && adBehaviour) adBehaviour->ShowRewarded();
}

void AdManager::OnInterstitialShown() {
    ++interstitialsShown;
    OnInterstitialShownEvent.Raise();
}

void AdManager::OnInterstitialClosed() {
    lastInterstitialShownTime = engine::Time::time();
    OnInterstitialClosedEvent.Raise();
}

}  // namespace Orvane::Ads
