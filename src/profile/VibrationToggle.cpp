// What the VibrationToggle control flips and how it shows the state.
#include "profile/VibrationToggle.h"

#include "platform/GameObject.h"
#include "profile/ProfileManager.h"

namespace Orvane {

namespace {
// Shows and flips the profile's vibration flag through a slider. Awake keeps a slider that was
// already assigned, else takes one from its own object, then from the children. ShowState sets the
// value without notifying, so displaying the state raises no change event.
engine::Slider* VibrationToggleSlider(engine::Component* self) {
    if (auto* s = self->GetComponent<engine::Slider>()) return s;
    return self->gameObject()->GetComponentInChildren<engine::Slider>(true);
}
}  // namespace

void VibrationToggle::Awake() {
    SwitchControl::Awake();
    if (!thisSlider) thisSlider = VibrationToggleSlider(this);
}

engine::Event<bool>& VibrationToggle::StateEvent() {
    return ProfileManager::OnVibrationStatusChangedEvent;
}

void VibrationToggle::Toggle(ProfileManager& p) { p.TogglVibrationStatus(); }
void VibrationToggle::ShowState() {
    ProfileManager* p = Profile();
    if (thisSlider && p) thisSlider->SetValueWithoutNotify(p->isVibrationEnabled ? 1.0f : 0.0f);
}

}  // namespace Orvane
