// The option buttons: each passes the gate, locks input briefly and opens its screen.
#include "screens/OptionPanel.h"

#include "platform/GameObject.h"
#include "profile/InputManager.h"
#include "profile/ThemeManager.h"
#include "profile/UIFeedback.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

namespace Orvane {

// Sends each button press through Pass, which hands back the controller only when the gate lets
// the press in; on null the handler does nothing. Start hides the theme button when UI themes are
// switched off, and leaves it alone when there is no theme manager.
void OptionPanel::Start() {
    ThemeManager* themes = ThemeManager::InstanceIfExists();
    if (themeSettingButton && themes && !themes->UIThemeEnabled) themeSettingButton->SetActive(false);
}

// The gate is asked first, so a refused press neither locks touch nor plays the effect. The lock
// is set before the caller opens its screen, which keeps a quick second tap from opening another.
UIController* OptionPanel::Pass() {
    if (!InputManager::PassButtonGate()) return nullptr;
    if (InputManager* gate = InputManager::Instance()) gate->DisableTouchForDelay(InputManager::kButtonDelay);
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return UIController::Instance();
}

void OptionPanel::OnSettingsButtonPressed() {
    if (UIController* ui = Pass()) UIExtentions::Activate(ui->settingScreen, true);
}

void OptionPanel::OnSelectLangaugeButtonPressed() {
    if (UIController* ui = Pass()) ui->OpenLanguageScreen();
}

void OptionPanel::OnRateButtonPressed() {
    if (UIController* ui = Pass()) UIExtentions::Activate(ui->reviewScreen, true);
}

void OptionPanel::OnThemeButtonPressed() {
    if (UIController* ui = Pass()) ui->OpenThemeScreen();
}

}  // namespace Orvane
