// The lives panel.
#include "screens/HealthPanelController.h"

#include "economy/HealthController.h"
#include "platform/Text.h"
#include "profile/ProfileManager.h"
#include "screens/EndOfGameFlow.h"

namespace Orvane {

// Shows the lives left, the price of more and the countdown to the next life, and closes itself
// once a purchase succeeds. OnEnable calls Update directly so the countdown is right as soon as
// the panel shows; from then on Update rewrites it. The buttons ask the gate first, so a refused
// press does nothing.
void HealthPanelController::OnEnable() {
    HealthController* health = HealthController::Instance();
    if (txtRemainLife && health) txtRemainLife->set_text(std::to_string(health->GetCurrentHealth()));
    if (ProfileManager* profile = ProfileManager::Instance(); profile && txtPurchaseWithCoinAmount)
        txtPurchaseWithCoinAmount->set_text(std::to_string(profile->GetAppSettings().lifeCost));
    Update();
}

void HealthPanelController::Update() {
    HealthController* health = HealthController::InstanceIfExists();
    if (!health || !txtNextLife) return;
    const std::string timer = health->GetCurrentTime();
    // The word "full" from GetCurrentTime is a marker and is not shown itself. Another value
    // replaces {0}, so "09:59" reads "Next life in 09:59" in the default text.
    txtNextLife->set_text(timer == "full" ? EndOfGameFlow::Text("txtLivesFull", "Full")
                                          : EndOfGameFlow::Text("txtNextLifeIn", "Next life in {0}", timer));
    // Written again here so the count follows a life gained while the panel is open.
    if (txtRemainLife) txtRemainLife->set_text(std::to_string(health->GetCurrentHealth()));
}

void HealthPanelController::OnEarnFiveLifeBySpendCoinsButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    HealthController* health = HealthController::Instance();
    // Too few coins: nothing is bought and the panel stays.
    if (!health || !health->BuyLivesWithCoins()) return;
    EndOfGameFlow::Hide(gameObject());
}

void HealthPanelController::OnEarnOneLifeBywatchingAdButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    EndOfGameFlow::Hide(gameObject());
}

void HealthPanelController::OnQuitButtonClick() {
    if (!EndOfGameFlow::PassGate()) return;
    EndOfGameFlow::Hide(gameObject());
}

}  // namespace Orvane
