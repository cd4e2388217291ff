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
    // The bomb power-up going off, and the boxing glove's punch: a sound and a heavy pulse.
    void PlayPowerUpExplosionEffect();
    void PlayBoxingGlovePunchEffect();
    void StopAudio();
};

}  // namespace Orvane
