// What the VibrationButton control flips and how it shows the state.
#include "profile/VibrationButton.h"

#include "platform/GameObject.h"
#include "profile/ProfileManager.h"

namespace Orvane {

void VibrationButton::Awake() {
    SwitchControl::Awake();
    if (!thisImage) thisImage = GetComponent<engine::Image>();
}

engine::Event<bool>& VibrationButton::StateEvent() {
    return ProfileManager::OnVibrationStatusChangedEvent;
}

void VibrationButton::Toggle(ProfileManager& p) { p.TogglVibrationStatus(); }
void VibrationButton::ShowState() {
    ProfileManager* p = Profile();
    if (thisImage && p)
        thisImage->sprite = p->isVibrationEnabled ? VibrationOnSprite : VibrationOffSprite;
}

}  // namespace Orvane
