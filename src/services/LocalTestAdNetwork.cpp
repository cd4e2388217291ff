// The local test network: timed loads and a house ad drawn over the whole canvas.
#include "services/LocalTestAdNetwork.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "services/AdManager.h"

namespace Orvane::Ads {

namespace {

// Takes ads through load, show and close by delayed calls and a button press, telling AdManager of
// each step if one exists. InitializeAdNetwork schedules LoadAds; a show spends its loaded flag,
// builds the screen and schedules the close button; the press removes the screen and schedules
// LoadAds again. m_showing keeps a second ad from opening over the first. Awake has to run before
// these calls, since it registers the method names that Invoke uses.
engine::Text* AddText(engine::Scene& scene, const char* name, engine::Transform* parent,
                      const std::string& text, int size, engine::Vector2 at) {
    engine::GameObject* object = scene.CreateUIObject(name, parent);
    // The box height follows the font size: 40 gives 96, 110 gives 264.
    object->rectTransform()->sizeDelta = {960, static_cast<float>(size) * 2.4f};
    object->rectTransform()->anchoredPosition = at;
    auto* label = object->AddComponent<engine::Text>();
    label->set_text(text);
    label->set_fontSize(size);
    label->set_alignment(engine::TextAnchor::MiddleCenter);
    label->color = engine::Color::white();
    // The label lets touches through, so the one on the close button does not take its presses.
    label->raycastTarget = false;
    return label;
}

}  // namespace

void LocalTestAdNetwork::Awake() {
    RegisterMethod("LoadAds", [this] { LoadAds(); });
    RegisterMethod("ShowCloseButton", [this] {
        // m_screen is null once the ad is closed or this component destroyed; a late call then
        // does nothing.
        if (!m_screen) return;
        if (engine::Transform* close = m_screen->transform()->Find(kCloseButtonName))
            close->gameObject()->SetActive(true);
    });
}

bool LocalTestAdNetwork::closeButtonShown() const {
    if (!m_showing || !m_screen) return false;
    const engine::Transform* close = m_screen->transform()->Find(kCloseButtonName);
    // The button exists from the moment the screen is built, so being found is not enough; it must
    // also be active.
    return close && close->gameObject()->activeSelf();
}

void LocalTestAdNetwork::OnDestroy() {
    if (m_screen) scene().Destroy(m_screen);
    m_screen = nullptr;
}

void LocalTestAdNetwork::InitializeAdNetwork() {
    // A repeated call neither reports the start again nor schedules a second load.
    if (m_started) return;
    m_started = true;
    engine::Log::Debug("ads: local test network started");
    if (AdManager* ads = AdManager::InstanceIfExists()) ads->OnSdkInitialised();
    Invoke("LoadAds", kLoadDelay);
}

void LocalTestAdNetwork::LoadAds() {
    AdManager* ads = AdManager::InstanceIfExists();
    // Each kind loads only if its flag is clear, so an ad still unused after the other kind was
    // shown is not reported as loaded twice.
    if (!m_interstitialLoaded) {
        m_interstitialLoaded = true;
        if (ads) ads->OnInterstitialLoaded();
    }
    if (!m_rewardedLoaded) {
        m_rewardedLoaded = true;
        if (ads) ads->OnRewardedLoaded();
    }
}

void LocalTestAdNetwork::ShowInterstitial() {
    // This also fails while another ad is on screen; a loaded interstitial then keeps its flag and
    // can be shown later.
    if (!IsInterstitialAvailable()) {
        if (AdManager* ads = AdManager::InstanceIfExists()) ads->OnInterstitialLoadFailed("no ad loaded");
        return;
    }
    m_interstitialLoaded = false;
    Show(false);
}

void LocalTestAdNetwork::ShowRewarded() {
    if (!IsRewardedAvailable()) {
        if (AdManager* ads = AdManager::InstanceIfExists()) ads->OnRewardedLoadFailed("no ad loaded");
        return;
    }
    m_rewardedLoaded = false;
    Show(true);
}

void LocalTestAdNetwork::Show(bool rewarded) {
    m_showing = true;
    m_showingRewarded = rewarded;
    // The screen is built before AdManager hears of the show, so its callback runs with the ad
    // already in place.
    BuildScreen(rewarded);
    if (AdManager* ads = AdManager::InstanceIfExists()) {
        if (rewarded)
            ads->OnRewardedShown();
        else
            ads->OnInterstitialShown();
    }
    Invoke("ShowCloseButton", kCloseButtonDelay);
}

void LocalTestAdNetwork::BuildScreen(bool rewarded) {
    engine::Scene& s = scene();
    engine::GameObject* canvas = s.Find("Canvas");
    // Without an object named "Canvas" the screen is created with no parent.
    m_screen = s.CreateUIObject(kAdScreenName, canvas ? canvas->transform() : nullptr);
    m_screen->rectTransform()->StretchToParent();
    // Covers everything and swallows every touch beneath it, as a network's ad does.
    auto* back = m_screen->AddComponent<engine::Image>();
    back->color = {0.08f, 0.1f, 0.22f, 1};
    AddText(s, "txtHouseAdKind", m_screen->transform(), rewarded ? "Rewarded ad (test)" : "Ad (test)",
            40, {0, 640});
    AddText(s, "txtHouseAdTitle", m_screen->transform(), "Orvane Blocks", 110, {0, 200});
    AddText(s, "txtHouseAdLine", m_screen->transform(), "Fill rows and columns. Clear the board.", 44,
            {0, 20});
    AddText(s, "txtHouseAdNote", m_screen->transform(),
            rewarded ? "Close the ad to collect your reward" : "A house ad from the local test network",
            36, {0, -160});
    engine::GameObject* close = s.CreateUIObject(kCloseButtonName, m_screen->transform());
    close->rectTransform()->sizeDelta = {420, 130};
    close->rectTransform()->anchoredPosition = {0, -600};
    auto* closeImage = close->AddComponent<engine::Image>();
    closeImage->color = {0.95f, 0.75f, 0.2f, 1};
    auto* button = close->AddComponent<engine::Button>();
    button->onClick.Add(this, [this] { OnClosePressed(); });
    auto* label = AddText(s, "txtHouseAdClose", close->transform(), "Close", 52, {0, 0});
    label->color = {0.1f, 0.1f, 0.15f, 1};
    // Hidden until ShowCloseButton finds it by name and activates it.
    close->SetActive(false);
}

void LocalTestAdNetwork::OnClosePressed() {
    if (!m_showing) return;
    // State and screen are cleared before the callbacks below, so a handler that asks for another
    // loaded ad is not refused because of this one.
    m_showing = false;
    if (m_screen) scene().Destroy(m_screen);
    m_screen = nullptr;
    AdManager* ads = AdManager::InstanceIfExists();
    if (ads) {
        if (m_showingRewarded) {
            // Watched to the end: the reward comes before the close, as networks report it.
            ads->OnRewardedAdRewarded();
            ads->OnRewardedClosed();
        } else {
            ads->OnInterstitialClosed();
        }
    }
    Invoke("LoadAds", kLoadDelay);
}

}  // namespace Orvane::Ads
