// The settings screen: navigation, privacy page, support mail and share with their guards.
#include "profile/SettingsScreen.h"

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "profile/InputManager.h"
#include "profile/ProfileManager.h"
#include "profile/UIFeedback.h"

namespace Orvane {

// Handles the button presses of the settings screen, passing navigation to the controller's
// callbacks and links, mail and sharing to the device. A press first goes through
// PassGateWithFeedback and ends there if refused. The privacy page opens through a delayed call by
// the name registered here. Sharing stays blocked by isProcessing until a coroutine sees the app
// back in focus, which the pause event reports through isFocus.
void SettingsScreen::Awake() {
    RegisterMethod("OpenPrivacyPolicy", [this] { OpenPrivacyPolicy(); });
}

void SettingsScreen::OnEnable() {
    // Pause changes are not heard while the screen is disabled, so the focus is read afresh before
    // listening again.
    isFocus = !engine::Application::isPaused();
    // A share left waiting when the screen was hidden stopped with it; the next share must not
    // stay blocked by it.
    isProcessing = false;
    engine::Application::OnApplicationPause().Add(this, [this](bool paused) { isFocus = !paused; });
}

void SettingsScreen::OnDisable() { engine::Application::OnApplicationPause().Remove(this); }

void SettingsScreen::Start() {
    if (supportButton) supportButton->SetActive(Settings().enableSupportURL);
}

// Returns a reference, so the fallback record is static and outlives the call. It serves when
// there is no profile manager.
const AppSettings& SettingsScreen::Settings() {
    static const AppSettings defaults;
    ProfileManager* profile = ProfileManager::Instance();
    return profile ? profile->GetAppSettings() : defaults;
}

// The gate comes first, so a refused press plays no effect.
bool SettingsScreen::PassGateWithFeedback() {
    if (!InputManager::PassButtonGate()) return false;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return true;
}

void SettingsScreen::OnCloseButtonPressed() {
    if (!PassGateWithFeedback()) return;
    if (navigation.close)
        navigation.close();
    else
        gameObject()->SetActive(false);
}

// An unset callback leaves the press with its effect and nothing more; only close has a fallback.
void SettingsScreen::OnAppReviewButtonPressed() {
    if (!PassGateWithFeedback()) return;
    if (navigation.openAppReview) navigation.openAppReview();
}

void SettingsScreen::OnSelectThemeButtonPressed() {
    if (!PassGateWithFeedback()) return;
    // Taken first: closing may destroy this screen's navigation along with the screen.
    const auto showThemes = navigation.showThemeScreen;
    // The settings screen goes away before the theme screen is shown.
    if (navigation.close)
        navigation.close();
    else
        gameObject()->SetActive(false);
    if (showThemes) showThemes();
}

void SettingsScreen::OnSelectLanguageButtonPressed() {
    if (!PassGateWithFeedback()) return;
    if (navigation.showLanguageScreen) navigation.showLanguageScreen();
}

void SettingsScreen::OnDataSettingsButtonPressed() {
    if (!PassGateWithFeedback()) return;
    if (navigation.showConsentDialogue) navigation.showConsentDialogue();
}

void SettingsScreen::OnPrivacyPolicyButtonPressed() {
    if (!PassGateWithFeedback()) return;
    Invoke("OpenPrivacyPolicy", kPrivacyPolicyDelay);
}

bool SettingsScreen::IsWebUrl(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

void SettingsScreen::OpenPrivacyPolicy() {
    // Read when the delay is over, not at the press.
    const std::string& url = Settings().privacyPolicyURL;
    if (!IsWebUrl(url)) {
        engine::Log::Warn("AppSettings: privacyPolicyURL \"{}\" is not a web address", url);
        return;
    }
    engine::Device::Current().OpenUrl(url);
}

std::string SettingsScreen::SupportMailSubject(const std::string& appVersion) {
    return kMailSubjectPrefix + appVersion;
}

// The leading line break leaves the first line of the draft empty, above the device details.
std::string SettingsScreen::SupportMailBody(const std::string& deviceName,
                                            const std::string& operatingSystem) {
    return "\r\nDevice:" + deviceName + "\r\nSystem:" + operatingSystem + "\r\n";
}

void SettingsScreen::OnSupportButtonPressed() {
    if (!PassGateWithFeedback()) return;
    const std::string& address = Settings().supportEmailAddress;
    if (address.empty()) {
        engine::Log::Warn("AppSettings: no supportEmailAddress; the support mail cannot open");
        return;
    }
    engine::Device& device = engine::Device::Current();
    device.OpenMail(address, SupportMailSubject(device.AppVersion()),
                    SupportMailBody(device.DeviceName(), device.OperatingSystem()));
}

void SettingsScreen::OnShareButtonPressed() {
    if (!PassGateWithFeedback()) return;
    // Tested after the gate, so a press during a share still plays its effect but opens no second
    // sheet.
    if (isProcessing) return;
    // Set before the share call, so the block already holds while the sheet opens.
    isProcessing = true;
    engine::Device::Current().ShareText(kShareSubject, kShareTextPrefix + Settings().storeURL,
                                        kShareChooserTitle);
    StartCoroutine(WaitForFocusAfterShare());
}

// One frame passes before the first look, because isFocus is still true right after the share call
// and the wait would end at once. If the focus is never lost, the block lifts after that single
// frame.
engine::Routine SettingsScreen::WaitForFocusAfterShare() {
    // The share sheet takes the focus after the call returns; look from the next frame on.
    do {
        co_await engine::NextFrame{};
    } while (!isFocus);
    isProcessing = false;
}

}  // namespace Orvane
