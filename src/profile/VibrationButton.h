// The vibration switch as an icon button.
#pragma once

#include "platform/Image.h"
#include "platform/Sprite.h"
#include "profile/SwitchControl.h"

namespace Orvane {

// Shows the profile's vibration flag by swapping two sprites on its image, and gives SwitchControl
// the event to follow and the flag to flip.
class VibrationButton : public SwitchControl {
public:
    engine::Image* thisImage = nullptr;
    engine::SpriteHandle VibrationOnSprite;
    engine::SpriteHandle VibrationOffSprite;
    void ShowState() override;

protected:
    void Awake() override;
    engine::Event<bool>& StateEvent() override;
    void Toggle(ProfileManager& profile) override;
};

}  // namespace Orvane
