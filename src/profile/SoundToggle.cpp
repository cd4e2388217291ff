// What the SoundToggle control flips and how it shows the state.
#include "profile/SoundToggle.h"

#include "platform/GameObject.h"
#include "profile/ProfileManager.h"

namespace Orvane {

namespace {
// Drives sound and music together from one slider, taken from the object itself or else from its
// children, inactive ones included.
engine::Slider* SoundToggleSlider(engine::Component* self) {
    if (auto* s = self->GetComponent<engine::Slider>()) return s;
    return self->gameObject()->GetComponentInChildren<engine::Slider>(true);
}
}  // namespace

void SoundToggle::Awake() {
    SwitchControl::Awake();
    if (!thisSlider) thisSlider = SoundToggleSlider(this);
}

engine::Event<bool>& SoundToggle::StateEvent() { return ProfileManager::OnSoundStatusChangedEvent; }
// Sound changes and raises its event before music does.
void SoundToggle::Toggle(ProfileManager& p) {
    p.ToggleSoundStatus();
    p.ToggleMusicStatus();
}

void SoundToggle::ShowState() {
    ProfileManager* p = Profile();
    // The position follows sound alone. It is set without notifying, so showing the state does not
    // count as a slider change.
    if (thisSlider && p) thisSlider->SetValueWithoutNotify(p->isSoundEnabled ? 1.0f : 0.0f);
}

}  // namespace Orvane
