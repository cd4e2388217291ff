// The daily-reward screen.
#include "screens/DailyRewards.h"

#include "economy/DailyRewardManager.h"
#include "platform/Button.h"
#include "profile/ProfileManager.h"
#include "screens/DailyRewardPanel.h"
#include "screens/EndOfGameFlow.h"
#include "screens/UIController.h"

namespace Orvane {

// Runs the daily-reward screen from opening to closing. OnEnable blocks the continue button, turns
// on the currency balance button and gives each panel its day, after which the current panel
// collects by itself. A delayed call then wakes the continue button, and OnDisable takes back what
// OnEnable set going.
void DailyRewards::OnEnable() {
    if (btnContinue) btnContinue->interactable = false;
    if (UIController* ui = EndOfGameFlow::Controller()) ui->EnableCurrencyBalanceButton();
    if (DailyRewardManager* manager = DailyRewardManager::InstanceIfExists())
        PrepareDailyRewardScreen(manager->currentRewardDay);
    Invoke("EnableContinueButton", kContinueDelay, [this] { EnableContinueButton(); });
}

void DailyRewards::OnDisable() {
    // Closing early drops the pending wake, so it cannot cut short the wait of a screen reopened
    // soon after.
    CancelInvoke("EnableContinueButton");
    if (UIController* ui = EndOfGameFlow::Controller()) ui->DisableCurrencyBalanceButton();
}

AllDayRewards DailyRewards::GetRewardForDay(int day) const {
    ProfileManager* profile = ProfileManager::Instance();
    if (!profile) return {};
    return DailyRewardManager::GetRewardForDay(profile->GetAppSettings().dailyRewardsSettings, day);
}

void DailyRewards::PrepareDailyRewardScreen(int currentRewardDay) {
    // Series day 9 is the second day of its week.
    const int weekDay = DailyRewardManager::WeekDayOf(currentRewardDay);
    for (std::size_t i = 0; i < allDayRewards.size(); ++i) {
        // Days count from 1, the vector from 0. For series day 9, weekDay is 2, so the panel at
        // index 1 is the current one.
        const int day = static_cast<int>(i) + 1;
        allDayRewards[i]->SetReward(day, weekDay, GetRewardForDay(day));
    }
}

void DailyRewards::EnableContinueButton() {
    if (btnContinue) btnContinue->interactable = true;
}

void DailyRewards::OnContinueButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    EndOfGameFlow::Hide(gameObject());
}

void DailyRewards::OnCloseButtonPressed() { OnContinueButtonPressed(); }

}  // namespace Orvane
