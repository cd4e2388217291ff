// What the MusicButton control flips and how it shows the state.
#include "profile/MusicButton.h"

#include "platform/GameObject.h"
#include "profile/ProfileManager.h"
#include "profile/ThemeManager.h"

namespace Orvane {

// Supplies the music-specific parts of SwitchControl: the event to follow, what a press flips and
// which theme icon to show. The icon follows isMusicEnabled alone, although Toggle switches sound
// as well.
void MusicButton::Awake() {
    SwitchControl::Awake();
    if (!thisImage) thisImage = GetComponent<engine::Image>();
}

engine::Event<bool>& MusicButton::StateEvent() { return ProfileManager::OnMusicStatusChangedEvent; }
void MusicButton::Toggle(ProfileManager& p) {
    p.ToggleMusicStatus();
    p.ToggleSoundStatus();
}

void MusicButton::ShowState() {
    ProfileManager* p = Profile();
    ThemeManager* theme = ThemeManager::Instance();
    // Without an image, profile or theme the current sprite stays.
    if (!thisImage || !p || !theme) return;
    thisImage->sprite = theme->GetBlockSpriteWithTag(p->isMusicEnabled ? "MusicON" : "MusicOFF");
}

}  // namespace Orvane
