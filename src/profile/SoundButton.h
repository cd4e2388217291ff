// The sound switch as an icon button; a press switches sound alone.
#pragma once

#include "platform/Image.h"
#include "platform/Sprite.h"
#include "profile/SwitchControl.h"

namespace Orvane {

class SoundButton : public SwitchControl {
public:
    engine::Image* thisImage = nullptr;
    engine::SpriteHandle soundOnSprite;
    engine::SpriteHandle soundOffSprite;
    void ShowState() override;

protected:
    void Awake() override;
    engine::Event<bool>& StateEvent() override;
    void Toggle(ProfileManager& profile) override;
};

}  // namespace Orvane
