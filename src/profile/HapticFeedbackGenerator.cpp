// Haptic pulses passed to the device's vibrator, with or without amplitudes by API level.
#include "profile/HapticFeedbackGenerator.h"

#include "platform/Device.h"

#include <charconv>

namespace Orvane::HapticFeedback {

namespace {
// Turns a feedback type into a vibration built from three base pulses. Haptic picks a waveform or
// a single pulse, and the two private play methods adapt it to the API level. That level is shared
// static state, filled by InitHapticFeedbackGenerator; until it runs, the level is -1 and pulses
// go out without amplitude control.
constexpr std::int64_t kHapticL = HapticFeedbackGenerator::Duration_ImpactLight;
constexpr std::int64_t kHapticM = HapticFeedbackGenerator::Duration_MediumImpact;
constexpr std::int64_t kHapticH = HapticFeedbackGenerator::Duration_HeavyImpact;
constexpr int kHapticAL = HapticFeedbackGenerator::Amplitude_ImpactLight;
constexpr int kHapticAM = HapticFeedbackGenerator::Amplitude_MediumImpact;
constexpr int kHapticAH = HapticFeedbackGenerator::Amplitude_HeavyImpact;
}  // namespace

const Waveform HapticFeedbackGenerator::Pattern_ImpactLight{{0, kHapticL}, {0, kHapticAL}};
const Waveform HapticFeedbackGenerator::Pattern_ImpactMedium{{0, kHapticM}, {0, kHapticAM}};
const Waveform HapticFeedbackGenerator::Pattern_ImpactHeavy{{0, kHapticH}, {0, kHapticAH}};
// Each pattern starts with a wait of 0 so that the first pulse falls in an "on" slot. Here: 1 ms
// at 2, a 1 ms pause, then 80 ms at 255.
const Waveform HapticFeedbackGenerator::Pattern_Success{{0, kHapticL, kHapticL, kHapticH},
                                                        {0, kHapticAL, 0, kHapticAH}};
const Waveform HapticFeedbackGenerator::Pattern_Warning{{0, kHapticH, kHapticL, kHapticM},
                                                        {0, kHapticAH, 0, kHapticAM}};
// Medium, medium, heavy and light pulses with 1 ms pauses between them. Timings and amplitudes
// must keep equal lengths, eight each here, since they pair by index.
const Waveform HapticFeedbackGenerator::Pattern_Failure{
    {0, kHapticM, kHapticL, kHapticM, kHapticL, kHapticH, kHapticL, kHapticL},
    {0, kHapticAM, 0, kHapticAM, 0, kHapticAH, 0, kHapticAL}};

void HapticFeedbackGenerator::Haptic(FeedbackType type, bool) {
    switch (type) {
        case FeedbackType::LightImpact: PlayWaveform(Pattern_ImpactLight); break;
        case FeedbackType::MediumImpact: PlayWaveform(Pattern_ImpactMedium); break;
        case FeedbackType::HeavyImpact: PlayWaveform(Pattern_ImpactHeavy); break;
        case FeedbackType::Selection: PlayOneShot(Duration_ImpactLight, Amplitude_ImpactLight); break;
        case FeedbackType::Success: PlayWaveform(Pattern_Success); break;
        case FeedbackType::Warning: PlayWaveform(Pattern_Warning); break;
        case FeedbackType::Failure: PlayWaveform(Pattern_Failure); break;
    }
}

void HapticFeedbackGenerator::PlayWaveform(const Waveform& pattern) {
    // The final -1 means the pattern plays once without repeating.
    if (_sdkVersion >= kWaveformApiLevel)
        engine::Device::Current().VibrateWaveform(pattern.timings, pattern.amplitudes, -1);
    else
        engine::Device::Current().VibrateWaveform(pattern.timings, {}, -1);
}

void HapticFeedbackGenerator::PlayOneShot(std::int64_t milliseconds, int amplitude) {
    // Before amplitude control the vibrator only takes a duration: it runs at full strength.
    engine::Device::Current().Vibrate(milliseconds,
                                      _sdkVersion >= kWaveformApiLevel ? amplitude : 255);
}

void HapticFeedbackGenerator::AndroidCancelVibrations() {
    engine::Device::Current().CancelVibration();
}

// Call this before the first pulse; an unreadable OS description leaves the level at -1, which
// selects the path without amplitudes.
void HapticFeedbackGenerator::InitHapticFeedbackGenerator() {
    _sdkVersion = ParseSdkVersion(engine::Device::Current().OperatingSystem());
}

int HapticFeedbackGenerator::ParseSdkVersion(std::string_view os) {
    const auto dash = os.find('-');
    if (dash == std::string_view::npos) return -1;
    // At most three characters are taken: "API-33 (" yields "33 ", which the trimming below cuts
    // to "33". A shorter tail is simply taken whole.
    std::string_view piece = os.substr(dash + 1, 3);
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be a number, so "33a" gives -1 rather than 33.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return -1;
    return value;
}

}  // namespace Orvane::HapticFeedback
