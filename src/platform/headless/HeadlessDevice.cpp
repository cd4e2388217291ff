// Headless device: the recording device with a clock tied to the scene's real time.
#include "platform/headless/HeadlessDevice.h"

#include "platform/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine::headless {

// Keeps the clock as an offset from the current scene's real time: a set or move stores the wanted
// time minus the scene's ticks, and a read adds them back. The clock therefore runs on with the
// scene without any timer. The event is raised after the offset is stored, so a listener reads the
// new time.
HeadlessDevice::HeadlessDevice() { SetNow(MachineLocalTime()); }

DateTime HeadlessDevice::MachineLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime d;
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    // The C library may report second 60 for a leap second, which is held at 59.
    d.second = std::min(local.tm_sec, 59);
    return DateTime::FromTicks(d.Ticks());
}

std::int64_t HeadlessDevice::SceneTicks() const {
    const Scene* scene = Scene::Current();
    if (!scene) return 0;
    return std::llround(scene->time().realtimeSinceStartup * static_cast<double>(kTicksPerSecond));
}

DateTime HeadlessDevice::Now() const {
    return DateTime::FromTicks(std::clamp<std::int64_t>(nowTicks + SceneTicks(), 0, kMaxTicks));
}

void HeadlessDevice::SetNow(const DateTime& when) {
    nowTicks = when.Ticks() - SceneTicks();
    OnClockMoved().Raise();
}

void HeadlessDevice::MoveClock(double seconds) {
    // Bounded while still a double, since casting one out of int64 range is undefined.
    const double moved = std::clamp(seconds * static_cast<double>(kTicksPerSecond),
                                    -static_cast<double>(kMaxTicks), static_cast<double>(kMaxTicks));
    const std::int64_t target =
        std::clamp<std::int64_t>(Now().Ticks() + static_cast<std::int64_t>(moved), 0, kMaxTicks);
    nowTicks = target - SceneTicks();
    OnClockMoved().Raise();
}

}  // namespace engine::headless
