// The device services of a headless run: recorded calls, and a local clock that runs with the
// scene's clock and that scripts can set or move (a player changing the date, days passing).
#pragma once

#include "platform/Device.h"

#include <cstdint>

namespace engine::headless {

class HeadlessDevice : public RecordingDevice {
public:
    // Starts at the machine's local time.
    HeadlessDevice();

    // The wall clock: the time set last plus the real seconds the current scene has run since.
    DateTime Now() const override;
    // The clock reads `when` now and runs on from there (raises OnClockMoved).
    void SetNow(const DateTime& when);
    // Moves the clock by `seconds` (negative: back), clamped to the calendar (raises OnClockMoved).
    void MoveClock(double seconds);

    // The machine's local time.
    static DateTime MachineLocalTime();

private:
    std::int64_t SceneTicks() const;
};

}  // namespace engine::headless
