// Combined feedback for the game's actions: an effect sound and a haptic pulse.
#pragma once

#include "platform/Singleton.h"

namespace Orvane {

// Sounds follow the sound switch (through AudioController); pulses follow the vibration switch.
class UIFeedback : public engine::Singleton<UIFeedback> {
public:
    void PlayHapticLight();
    void PlayHapticMedium();
    void PlayHapticHeavy();
    void PlayButtonPressEffect();
    void PlayBlockShapePickEffect();
    void PlayBlockShapePlaceEffect();
    void PlayBlockShapeResetEffect();
    void PlayBoomerangMovingEffect();
    void StopAudio();
};

}  // namespace Orvane
