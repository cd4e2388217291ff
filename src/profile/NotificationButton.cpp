// What the NotificationButton control flips and how it shows the state.
#include "profile/NotificationButton.h"

#include "platform/GameObject.h"
#include "profile/ProfileManager.h"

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
    if (thisImage && p)
        thisImage->sprite = p->isNotificationEnabled ? notificationOnSprite : notificationOffSprite;
}

}  // namespace Orvane
