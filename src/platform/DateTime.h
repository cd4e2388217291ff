// Calendar date-time values and the 64-bit tick count the game stores them as.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Ticks are 100 ns steps since 0001-01-01 00:00:00 of the proleptic Gregorian calendar; the game
// stores dates as the decimal text of this count.
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// 9999-12-31 23:59:59.9999999, the largest tick count a date can have.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

struct DateTime {
    int year = 1;   // 1..9999
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 1;  // 0 = Sunday .. 6 = Saturday (filled by FromTicks)
    int dayOfYear = 1;  // 1..366 (filled by FromTicks)

    // The tick count of these parts (dayOfWeek and dayOfYear are ignored). Parts out of range
    // are clamped into the calendar (month 13 is 12, day 31 of April is 30).
    std::int64_t Ticks() const;
    // The parts of a tick count; counts outside [0, kMaxTicks] are clamped.
    static DateTime FromTicks(std::int64_t ticks);

    // "2026-01-31T23:59:07" (seconds precision): the text form the game stores date-times in
    // where a key holds a readable date rather than ticks.
    std::string ToIsoString() const;
    // Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a space may replace the
    // T); nothing for any other text or a part out of the calendar (month 13, 31 April, 24:00).
    static std::optional<DateTime> ParseIso(std::string_view text);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
};

}  // namespace engine
