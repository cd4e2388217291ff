// The rescue offer.
#include "screens/RescueGame.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/SocialEventsManager.h"

#include "economy/CurrencyManager.h"
#include "game/GamePlayUI.h"
#include "game/ScoreManager.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/Text.h"
#include "profile/ProfileManager.h"
#include "screens/EndOfGameFlow.h"

namespace Orvane {

// Runs the offer from its opening to one of three ends: paid with coins, earned by an ad, or
// declined. The coin path checks the balance, locks input, waits kRescueDelay and pays in
// PayAndRescue, whose purchase callback resumes the game; the ad path waits for a reward event
// with this screen's tag. m_paying marks a payment on its way and isRescueDone stops a repeated ad
// reward; OnDisable resets both for the next opening. Without a profile the price is 35.
int RescueGame::RescueCost() {
    ProfileManager* profile = ProfileManager::Instance();
    return profile ? profile->GetAppSettings().rescueGameCoinsCost : 35;
}

void RescueGame::Awake() {
    // StartCoinRescue schedules this call by name alone, so the name needs its body registered
    // beforehand.
    RegisterMethod("PayAndRescue", [this] { PayAndRescue(); });
}

void RescueGame::OnEnable() {
    GamePlayUI* ui = EndOfGameFlow::Session();
    // Without a session this is false: the other modes' panel is shown, but its scores keep the
    // text they had.
    const bool level = ui && ui->currentGameMode == GameMode::Level;
    if (levelModesSpecificPanel) levelModesSpecificPanel->SetActive(level);
    if (otherModesSpecificPanel) otherModesSpecificPanel->SetActive(!level);
    if (!level && ui) {
        if (otherModesScoreTxt)
            otherModesScoreTxt->set_text(
                ScoreManager::FormatN0(engine::PlayerPrefs::GetInt("rescueScreenScore")));
        if (otherModesBestScoreTxt)
            otherModesBestScoreTxt->set_text(
                ScoreManager::FormatN0(ScoreManager::GetStoredBestScore(ui->currentGameMode)));
    }
    if (txtRescueCoinAmount) txtRescueCoinAmount->set_text(std::to_string(RescueCost()));
    if (ui) ui->PauseGame();
    // The ad button is dimmed while the network has no rewarded ad to show.
    Ads::AdManager* ads = Ads::AdManager::InstanceIfExists();
    // The dimming is decided once, at opening. ContinueWithAdsButtonPressed asks for availability
    // again, so the press follows the state at that moment and not the look of the button.
    if (BtnRescueWithAds)
        if (auto* group = BtnRescueWithAds->gameObject()->GetComponent<engine::CanvasGroup>())
            group->alpha = ads && ads->IsRewardedAvailable() ? 1.0f : 0.5f;
    // Registered under this object as the key, which OnDisable uses to remove it, so a disabled
    // screen gets no rewards.
    Ads::AdManager::OnRewardedAdRewardedEvent.Add(
        this, [this](const std::string& tag) { OnRewardedAdRewarded(tag); });
}

void RescueGame::OnDisable() {
    Ads::AdManager::OnRewardedAdRewardedEvent.Remove(this);
    attemptedRescueWithCoins = false;
    isRescueDone = false;
    m_paying = false;
    // A screen that is disabled during the delay drops the pending payment, so no coins are taken
    // for it.
    CancelInvoke("PayAndRescue");
}

void RescueGame::SetRescueReason(GameOverReason reason) {
    if (txtTitle)
        txtTitle->set_text(
            EndOfGameFlow::Text(EndOfGameFlow::ReasonTag(reason), EndOfGameFlow::ReasonEnglish(reason)));
}

// Returns false while a payment is pending, without a currency manager, or with too few coins: at
// a price of 35, a balance of 35 is enough and 34 is not. True means only that the payment is
// scheduled.
bool RescueGame::StartCoinRescue() {
    CurrencyManager* currency = CurrencyManager::Instance();
    if (m_paying || !currency || currency->GetCurrentCoinsBalance() < RescueCost()) return false;
    m_paying = true;
    // Nothing else may be pressed while the rescue is on its way.
    EndOfGameFlow::LockInput(kRescueDelay);
    // Raised ahead of the real deduction, which waits for PayAndRescue; nothing is taken from the
    // balance at this point.
    if (coinsIcon)
        CurrencyManager::OnCoinsDeductedAtEvent.Raise(coinsIcon->transform()->position(), 0.1f);
    Invoke("PayAndRescue", kRescueDelay);
    return true;
}

void RescueGame::PayAndRescue() {
    // Cleared before anything can fail, so that after a failed purchase the coin, ad and close
    // buttons respond again.
    m_paying = false;
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) return;
    // The coins and the rescued game are stored in one transaction: a crash keeps both or
    // neither.
    const int cost = RescueCost();
    // The purchase can still fail although the balance was enough when the delay began. The flag
    // then lets ReattemptRescueWithCoins try again.
    if (!currency->Purchase(cost, [this] { ResumeGameWithRescue(); })) {
        attemptedRescueWithCoins = true;
        return;
    }
    // Reached only after a successful purchase. The false marks a rescue paid with coins; the ad
    // path passes true and a cost of 0.
    if (GamePlayUI* ui = EndOfGameFlow::Session())
        if (auto* analytics = ::AnalyticsManager::InstanceIfExists())
            analytics->ContinueGameEvent(ui->currentGameMode, ui->level, false, cost);
    if (auto* social = SocialEventsManager::InstanceIfExists()) social->SpentCredit(cost);
}

void RescueGame::ContinueWithCoinsButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    if (!StartCoinRescue()) attemptedRescueWithCoins = true;
}

// Acts only after a coin attempt that did not go through. The flag stays set while StartCoinRescue
// refuses, so the call can be repeated until the balance is enough.
void RescueGame::ReattemptRescueWithCoins() {
    if (!attemptedRescueWithCoins) return;
    if (StartCoinRescue()) attemptedRescueWithCoins = false;
}

void RescueGame::ResumeGameWithRescue() {
    // Set before the session is told, so an ad reward arriving while the screen is still up cannot
    // rescue the game a second time.
    isRescueDone = true;
    EndOfGameFlow::LockInput(kRescueDelay);
    // The session hides this screen once the board is rescued.
    if (GamePlayUI* ui = EndOfGameFlow::Session()) ui->OnRescueSuccessful();
}

void RescueGame::OnCloseButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    if (m_paying) return;  // the paid rescue is already on its way
    isRescueDone = false;
    EndOfGameFlow::Hide(gameObject());
    if (GamePlayUI* ui = EndOfGameFlow::Session()) ui->OnRescueCancelled();
}

void RescueGame::ContinueWithAdsButtonPressed() {
    if (!EndOfGameFlow::PassGate() || m_paying) return;
    // The rescue comes with the ad's reward (OnRewardedAdRewarded), never without it.
    Ads::AdManager* ads = Ads::AdManager::InstanceIfExists();
    if (ads && ads->IsRewardedAvailable()) ads->ShowRewardedWithTag(rescueVideoTag);
}

void RescueGame::OnRewardedAdRewarded(const std::string& watchVidoTag) {
    // The event is shared by every rewarded ad, so the tag picks out the one started here. The
    // second test ignores a reward once a rescue has been carried out.
    if (watchVidoTag != rescueVideoTag || isRescueDone) return;
    isRescueDone = true;
    if (GamePlayUI* ui = EndOfGameFlow::Session()) {
        if (auto* analytics = ::AnalyticsManager::InstanceIfExists())
            analytics->ContinueGameEvent(ui->currentGameMode, ui->level, true, 0);
        ui->OnRescueSuccessful();
    }
}

}  // namespace Orvane
