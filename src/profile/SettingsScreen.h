// The settings screen's buttons: close, review, themes, language, data settings, privacy policy,
// support mail and share.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <functional>
#include <string>

namespace Orvane {

struct AppSettings;

class SettingsScreen : public engine::Behaviour {
public:
    engine::GameObject* supportButton = nullptr;
    bool isFocus = true;        // the app has the focus (false while the share sheet covers it)
    bool isProcessing = false;  // a share is in progress

    // Screen navigation belongs to the screen controller, which fills these when it builds the
    // screen. An empty close hides this screen's object.
    struct Navigation {
        std::function<void()> close;
        std::function<void()> openAppReview;
        std::function<void()> showThemeScreen;
        std::function<void()> showLanguageScreen;
        std::function<void()> showConsentDialogue;
    } navigation;

    static constexpr float kPrivacyPolicyDelay = 0.2f;
    static constexpr const char* kShareSubject =
        "I'm Playing Tessmoor, Free Download and Play it Now.";
    static constexpr const char* kShareTextPrefix =
        "I'm Playing Tessmoor, Free Download and Play it Now. Link: ";
    static constexpr const char* kShareChooserTitle = "Share your high score";
    static constexpr const char* kMailSubjectPrefix = "Hello Tessmoor";

    void OnCloseButtonPressed();
    void OnAppReviewButtonPressed();
    void OnSelectThemeButtonPressed();
    void OnSelectLanguageButtonPressed();
    void OnDataSettingsButtonPressed();
    void OnPrivacyPolicyButtonPressed();
    void OnSupportButtonPressed();
    void OnShareButtonPressed();

    // The mail draft's parts, from the device's values (sent as data, escaped by the device
    // layer when it builds the mailto URL).
    static std::string SupportMailSubject(const std::string& appVersion);
    static std::string SupportMailBody(const std::string& deviceName,
                                       const std::string& operatingSystem);
    // Only web pages open in the browser: a record value with another scheme is refused.
    static bool IsWebUrl(const std::string& url);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    bool PassGateWithFeedback();
    const AppSettings& Settings();
    void OpenPrivacyPolicy();
    engine::Routine WaitForFocusAfterShare();
};

}  // namespace Orvane
