// The settings button's click while enabled.
#include "screens/SettingButton.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "profile/InputManager.h"
#include "profile/UIFeedback.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

namespace Orvane {

// Opens the settings screen on a click, but listens only while enabled: OnEnable adds the handler
// under this object as the key and OnDisable removes it by the same key. Awake keeps a button that
// was assigned beforehand and otherwise takes the one on its own object.
void SettingButton::Awake() {
    if (!btnSetting) btnSetting = GetComponent<engine::Button>();
}

void SettingButton::OnEnable() {
    if (btnSetting) btnSetting->onClick.Add(this, [this] { OnSettingsButtonClicked(); });
}

void SettingButton::OnDisable() {
    if (btnSetting) btnSetting->onClick.Remove(this);
}

void SettingButton::OnSettingsButtonClicked() {
    if (!InputManager::PassButtonGate()) return;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (UIController* ui = UIController::Instance()) UIExtentions::Activate(ui->settingScreen, true);
}

}  // namespace Orvane
