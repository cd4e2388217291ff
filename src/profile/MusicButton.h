// The music switch as an icon from the current theme ("MusicON" / "MusicOFF"); a press switches music and sound.
#pragma once

#include "platform/Image.h"
#include "platform/Sprite.h"
#include "profile/SwitchControl.h"

namespace Orvane {

class MusicButton : public SwitchControl {
public:
    engine::Image* thisImage = nullptr;
    void ShowState() override;

protected:
    void Awake() override;
    engine::Event<bool>& StateEvent() override;
    void Toggle(ProfileManager& profile) override;
};

}  // namespace Orvane
