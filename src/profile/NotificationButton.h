// The notification switch as an icon button.
#pragma once

#include "platform/Image.h"
#include "platform/Sprite.h"
#include "profile/SwitchControl.h"

namespace Orvane {

// Fills in SwitchControl for the notification setting, drawing its state with its own sprites or
// the theme's.
class NotificationButton : public SwitchControl {
public:
    engine::Image* thisImage = nullptr;
    // The theme's icons are used only while both of these are unset.
    engine::SpriteHandle notificationOnSprite;
    engine::SpriteHandle notificationOffSprite;
    void ShowState() override;

protected:
    void Awake() override;
    engine::Event<bool>& StateEvent() override;
    void Toggle(ProfileManager& profile) override;
};

}  // namespace Orvane
