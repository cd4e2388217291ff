// Layout of the consent popup.
#include "scene/ServiceScreens.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scene/SceneWidgets.h"
#include "screens/ConsentSetting.h"
#include "screens/UIController.h"
#include "services/AdManager.h"

namespace Orvane::Scene {

using namespace Widgets;

// Builds the consent popup from a title, a message and three buttons, and joins it to its users.
// Button presses go to the ConsentSetting on the popup's root; the controller receives the root,
// and the ad facade receives a callback that asks the controller to show the dialogue. The popup
// stays hidden until then.
void BuildServiceScreens(engine::Scene& scene, engine::Transform* parent, UIController& ui) {
    const Popup popup = ModalPopup(scene, UIController::kConsentSetting, parent, {900, 980});
    auto* self = popup.root->AddComponent<ConsentSetting>();
    engine::Transform* p = popup.panel;
    ThemedText(scene, "txtConsentTitle", p, {0, 360}, {820, 110}, "Your Data",
               {68, "PopUpTitle", engine::TextAnchor::MiddleCenter, true}, "txtConsentTitle");
    auto* message = ThemedText(scene, "txtConsentMessage", p, {0, 130}, {780, 300},
                               "We use your data to show ads that suit you and to improve the "
                               "game. You can change this at any time in the settings.",
                               {42, "PopUpText"}, "txtConsentMessage");
    // ThemedText lets lines run past their rectangle; wrapping keeps this message within its 780
    // units.
    message->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
    LabelButton(scene, "btnConsentPrivacy", p, {0, -80}, {560, 100}, "ButtonSecondary",
                "Privacy Policy", "txtPrivacyPolicy")
        ->onClick.Add(self, [self] { self->OnPrivacyPolicyButtonPressed(); });
    LabelButton(scene, "btnConsentContinue", p, {0, -230}, {560, 130}, "ButtonPrimary", "Continue",
                "txtContinue")
        ->onClick.Add(self, [self] { self->OnContinueButtonPressed(); });
    // The lowest button ends at -370 - 50 = -420, which leaves 70 units to the panel's lower edge
    // at -490.
    LabelButton(scene, "btnConsentNotNow", p, {0, -370}, {560, 100}, "ButtonSecondary", "Not Now",
                "txtNotNow")
        ->onClick.Add(self, [self] { self->OnNotNowButtonPressed(); });
    ui.consentScreen = popup.root;
    // The facade is authored with the managers (found here, not made).
    if (Ads::AdManager* ads = Ads::AdManager::Instance()) {
        // The callback stays with the facade after this function returns, so the controller must
        // live for as long as the facade may call it. Without a facade the popup is still built
        // and handed to the controller.
        UIController* controller = &ui;
        ads->showConsentDialogue = [controller] { controller->ShowConsentDialogue(); };
    }
}

}  // namespace Orvane::Scene
