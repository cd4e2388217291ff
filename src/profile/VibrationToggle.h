// The vibration switch as a slider: at 1 while vibration is on.
#pragma once

#include "platform/Slider.h"
#include "profile/SwitchControl.h"

namespace Orvane {

class VibrationToggle : public SwitchControl {
public:
    engine::Slider* thisSlider = nullptr;
    void ShowState() override;

protected:
    void Awake() override;
    engine::Event<bool>& StateEvent() override;
    void Toggle(ProfileManager& profile) override;
};

}  // namespace Orvane
