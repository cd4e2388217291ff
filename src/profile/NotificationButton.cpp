// What the NotificationButton control flips and how it shows the state.
#include "profile/NotificationButton.h"

#include "platform/GameObject.h"
#include "profile/ProfileManager.h"
#include "profile/ThemeManager.h"

namespace Orvane {

void NotificationButton::Awake() {
    SwitchControl::Awake();
    if (!thisImage) thisImage = GetComponent<engine::Image>();
}

engine::Event<bool>& NotificationButton::StateEvent() {
    return ProfileManager::OnNotificationStatusChangedEvent;
}

void NotificationButton::Toggle(ProfileManager& p) { p.ToggleNotificationStatus(); }
void NotificationButton::ShowState() {
    ProfileManager* p = Profile();
    if (!thisImage || !p) return;
    const bool on = p->isNotificationEnabled;
    if (notificationOnSprite || notificationOffSprite) {
        thisImage->sprite = on ? notificationOnSprite : notificationOffSprite;
        return;
    }
    // Without sprites of its own the switch shows the theme's, as the music switch does.
    if (ThemeManager* theme = ThemeManager::Instance())
        thisImage->sprite = theme->GetBlockSpriteWithTag(on ? "NotificationON" : "NotificationOFF");
}

}  // namespace Orvane
