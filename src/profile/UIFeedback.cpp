// The feedback calls: which sound and which pulse each game action gives.
#include "profile/UIFeedback.h"

#include "profile/AudioController.h"
#include "profile/HapticFeedbackGenerator.h"
#include "profile/ProfileManager.h"

namespace Orvane {

namespace {

using HapticFeedback::FeedbackType;

// Turns each game action into up to two independent effects: a sound asked of the AudioController
// and a haptic pulse. The pulses all pass through PulseIfVibrationOn, which reads the profile's
// vibration flag at each call, so a change of the switch counts from the next action. A null audio
// controller skips only the sound and a null profile skips only the pulse, so neither half depends
// on the other. No state is kept between calls.
void PulseIfVibrationOn(FeedbackType type) {
    ProfileManager* profile = ProfileManager::Instance();
    if (profile && profile->isVibrationEnabled)
        HapticFeedback::HapticFeedbackGenerator::Haptic(type);
}

AudioController* FeedbackAudio() { return AudioController::Instance(); }

}  // namespace

void UIFeedback::PlayHapticLight() { PulseIfVibrationOn(FeedbackType::LightImpact); }
void UIFeedback::PlayHapticMedium() { PulseIfVibrationOn(FeedbackType::MediumImpact); }
void UIFeedback::PlayHapticHeavy() { PulseIfVibrationOn(FeedbackType::HeavyImpact); }

void UIFeedback::PlayButtonPressEffect() {
    if (AudioController* audio = FeedbackAudio()) audio->PlayButtonClickSound();
    PulseIfVibrationOn(FeedbackType::LightImpact);
}

void UIFeedback::PlayBlockShapePickEffect() {
    if (AudioController* audio = FeedbackAudio()) audio->PlayBlockShapePickSound();
    PulseIfVibrationOn(FeedbackType::LightImpact);
}

void UIFeedback::PlayBlockShapePlaceEffect() {
    if (AudioController* audio = FeedbackAudio()) audio->PlayBlockShapePlaceSound();
    PulseIfVibrationOn(FeedbackType::LightImpact);
}

void UIFeedback::PlayBlockShapeResetEffect() {
    if (AudioController* audio = FeedbackAudio()) audio->PlayBlockShapeResetSound();
    PulseIfVibrationOn(FeedbackType::LightImpact);
}

// Sound only, with no pulse. It is also the one sound that StopAudio ends.
void UIFeedback::PlayBoomerangMovingEffect() {
    if (AudioController* audio = FeedbackAudio()) audio->PlayBoomerangSound();
}

void UIFeedback::PlayPowerUpExplosionEffect() {
    if (AudioController* audio = FeedbackAudio()) audio->PlayClip(audio->bombExplosionSound);
    PulseIfVibrationOn(FeedbackType::HeavyImpact);
}

void UIFeedback::PlayBoxingGlovePunchEffect() {
    if (AudioController* audio = FeedbackAudio()) audio->PlayClip(audio->punchSound);
    PulseIfVibrationOn(FeedbackType::HeavyImpact);
}

// Stops the boomerang sound alone; clicks, block sounds and explosion clips started above are not
// touched.
void UIFeedback::StopAudio() {
    if (AudioController* audio = FeedbackAudio()) audio->StopBoomerangSound();
}

}  // namespace Orvane
