// The mode-selection screen's buttons.
#include "screens/SelectMode.h"

#include "profile/InputManager.h"
#include "profile/UIFeedback.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

namespace Orvane {

namespace {
// Turns each button into one controller call: four start a game in their mode, the level button
// opens the level selection and back goes home. All of them ask PassedController first, and a null
// from it, from a closed gate or a missing controller, ends the handler. Close differs: it
// deactivates this object itself and uses the controller only as a condition.
UIController* PassedController() {
    if (!InputManager::PassButtonGate()) return nullptr;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return UIController::Instance();
}
}  // namespace

void SelectMode::OnClassicModeButtonPressed() {
    if (UIController* ui = PassedController()) ui->LoadGamePlay(GameMode::Classic);
}
void SelectMode::OnTimeModeButtonPressed() {
    if (UIController* ui = PassedController()) ui->LoadGamePlay(GameMode::Timed);
}
void SelectMode::OnBlastModeButtonPressed() {
    if (UIController* ui = PassedController()) ui->LoadGamePlay(GameMode::Blast);
}
void SelectMode::OnAdvanceModeButtonPressed() {
    if (UIController* ui = PassedController()) ui->LoadGamePlay(GameMode::Advance);
}
void SelectMode::OnLevelModeButtonPressed() {
    if (UIController* ui = PassedController()) ui->LoadLevelSelectionScreen();
}
void SelectMode::OnBackButtonPressed() {
    if (UIController* ui = PassedController()) ui->OpenHomeScreenFromModeSelection();
}
void SelectMode::OnCloseButtonPressed() {
    if (!PassedController()) return;
    // Touch is locked before the screen goes, so a quick second tap does not land on whatever lies
    // beneath.
    if (InputManager* gate = InputManager::Instance()) gate->DisableTouchForDelay(InputManager::kButtonDelay);
    UIExtentions::Deactivate(gameObject());
}

}  // namespace Orvane
