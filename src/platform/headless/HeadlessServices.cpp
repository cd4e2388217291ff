// Recorded sound and device services for runs without a window.
#include "platform/headless/HeadlessServices.h"

#include <numeric>

namespace engine::headless {

namespace {
// Installs recording backends for sound and device for as long as the object lives, then puts the
// earlier ones back. The query methods filter the recorded calls into short strings and pass them
// here to keep the newest.
template <class T>
std::vector<T> LastOf(std::vector<T> all, std::size_t count) {
    if (all.size() > count) all.erase(all.begin(), all.end() - static_cast<std::ptrdiff_t>(count));
    return all;
}
}  // namespace

HeadlessServices::HeadlessServices()
    : m_previousAudio(&AudioDevice::Current()), m_previousDevice(&Device::Current()) {
    audio.callLimit = kKeptCalls;
    device.callLimit = kKeptCalls;
    device.locale = Device::LocaleFromEnvironment();
    device.language = Device::LanguageNameFromLocale(device.locale);
    AudioDevice::SetCurrent(&audio);
    Device::SetCurrent(&device);
}

HeadlessServices::~HeadlessServices() {
    // A backend that someone else made current in the meantime is left in place.
    if (&AudioDevice::Current() == &audio) AudioDevice::SetCurrent(m_previousAudio);
    if (&Device::Current() == &device) Device::SetCurrent(m_previousDevice);
}

std::vector<std::string> HeadlessServices::RecentSounds(std::size_t count) const {
    std::vector<std::string> clips;
    for (const auto& call : audio.calls)
        if (call.op == "oneshot" || (call.op == "play" && !call.loop)) clips.push_back(call.clip);
    return LastOf(std::move(clips), count);
}

std::vector<std::string> HeadlessServices::RecentVibrations(std::size_t count) const {
    std::vector<std::string> pulses;
    for (const auto& call : device.calls) {
        if (call.op != "vibrate" && call.op != "waveform") continue;
        // The int64 start value makes the sum 64 bits wide; a waveform with timings 100, 50 and
        // 200 is listed as "waveform 350".
        const std::int64_t ms =
            std::accumulate(call.timings.begin(), call.timings.end(), std::int64_t{0});
        pulses.push_back(call.op + " " + std::to_string(ms));
    }
    return LastOf(std::move(pulses), count);
}

}  // namespace engine::headless
