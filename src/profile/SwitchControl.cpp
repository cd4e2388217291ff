// Pressing and showing a settings switch.
#include "profile/SwitchControl.h"

#include "profile/InputManager.h"
#include "profile/ProfileManager.h"
#include "profile/UIFeedback.h"
#include "platform/GameObject.h"

namespace Orvane {

// Listens to the button and the state event only between OnEnable and OnDisable, and redraws on
// each enable, so a change made while the control was disabled still shows.
ProfileManager* SwitchControl::Profile() { return ProfileManager::Instance(); }

void SwitchControl::Awake() {
    if (!thisButton) thisButton = GetComponent<engine::Button>();
}

void SwitchControl::OnEnable() {
    if (thisButton) {
        thisButton->onClick.Add(this, [this] { OnPress(); });
        // Remembers which button holds the handler: thisButton is public and may be reassigned
        // before OnDisable, which has to remove the handler from the old one.
        m_subscribedButton = thisButton;
    }
    StateEvent().Add(this, [this](bool) { ShowState(); });
    ShowState();
}

void SwitchControl::OnDisable() {
    if (engine::Button* button = m_subscribedButton.get()) button->onClick.Remove(this);
    m_subscribedButton.reset();
    StateEvent().Remove(this);
}

void SwitchControl::OnPress() {
    if (!InputManager::PassButtonGate()) return;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (ProfileManager* profile = Profile()) Toggle(*profile);
}

}  // namespace Orvane
