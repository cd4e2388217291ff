// The sound switch as a slider: at 1 while sound is on; a press switches sound and music together.
#pragma once

#include "platform/Slider.h"
#include "profile/SwitchControl.h"

namespace Orvane {

class SoundToggle : public SwitchControl {
public:
    engine::Slider* thisSlider = nullptr;
    void ShowState() override;

protected:
    void Awake() override;
    engine::Event<bool>& StateEvent() override;
    void Toggle(ProfileManager& profile) override;
};

}  // namespace Orvane
