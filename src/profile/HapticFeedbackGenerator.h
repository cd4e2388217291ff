// Haptic pulses: the feedback types, the base pulses and waveforms, and the calls that pass them
// to the device's vibrator.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvane::HapticFeedback {

enum class FeedbackType {
    LightImpact = 0,
    MediumImpact = 1,
    HeavyImpact = 2,
    Selection = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
};

// Timings alternate off, on, off, on ... in ms; each amplitude belongs to the timing at its index.
struct Waveform {
    std::vector<std::int64_t> timings;
    std::vector<int> amplitudes;
};

class HapticFeedbackGenerator {
public:
    // The platform API level read from the OS description; -1 until read or when unreadable.
    static inline int _sdkVersion = -1;
    static inline bool isHapticSupported = false;

    static constexpr std::int64_t Duration_ImpactLight = 1;
    static constexpr int Amplitude_ImpactLight = 2;
    static constexpr std::int64_t Duration_MediumImpact = 40;
    static constexpr int Amplitude_MediumImpact = 120;
    static constexpr std::int64_t Duration_HeavyImpact = 80;
    static constexpr int Amplitude_HeavyImpact = 255;
    // Amplitude control arrived with this API level; below it only timings reach the vibrator.
    static constexpr int kWaveformApiLevel = 26;

    static const Waveform Pattern_ImpactLight;
    static const Waveform Pattern_ImpactMedium;
    static const Waveform Pattern_ImpactHeavy;
    static const Waveform Pattern_Success;
    static const Waveform Pattern_Warning;
    static const Waveform Pattern_Failure;

    // The pulse for `type`; the flag exists for callers written against other platforms and has
    // no effect.
    static void Haptic(FeedbackType type, bool defaultToRegularVibrate = false);

    static void InitHapticFeedbackGenerator();
    static void ReleaseHapticFeedbackGenerator() {}
    // "Android OS 13 / API-33 (...)" gives 33: the three characters after the first '-', blanks
    // around the number allowed. -1 when there is no '-' or no number there.
    static int ParseSdkVersion(std::string_view operatingSystem);

    static bool HapticsSupported() { return isHapticSupported; }
    static void AndroidCancelVibrations();

    // Entry points of other platforms' haptic engines; nothing to do here.
    static void LightImpactHaptic() {}
    static void MediumImpactHaptic() {}
    static void HeavyImpactHaptic() {}
    static void SelectionHaptic() {}
    static void SuccessHaptic() {}
    static void WarningHaptic() {}
    static void FailureHaptic() {}
    static void InitHapticFeedback() {}
    static void ReleaseHapticFeedback() {}
    static void GenerateiOSHapticFeedback(FeedbackType) {}

private:
    static void PlayWaveform(const Waveform& pattern);
    static void PlayOneShot(std::int64_t milliseconds, int amplitude);
};

}  // namespace Orvane::HapticFeedback
