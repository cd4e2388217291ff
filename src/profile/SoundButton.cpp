// What the SoundButton control flips and how it shows the state.
#include "profile/SoundButton.h"

#include "platform/GameObject.h"
#include "profile/ProfileManager.h"

namespace Orvane {

void SoundButton::Awake() {
    SwitchControl::Awake();
    if (!thisImage) thisImage = GetComponent<engine::Image>();
}

engine::Event<bool>& SoundButton::StateEvent() { return ProfileManager::OnSoundStatusChangedEvent; }
void SoundButton::Toggle(ProfileManager& p) { p.ToggleSoundStatus(); }
void SoundButton::ShowState() {
    ProfileManager* p = Profile();
    if (thisImage && p) thisImage->sprite = p->isSoundEnabled ? soundOnSprite : soundOffSprite;
}

}  // namespace Orvane
