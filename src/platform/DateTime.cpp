// Conversions between calendar parts and 100 ns ticks since 0001-01-01.
#include "platform/DateTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
std::int64_t DateTimeDaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // lets one formula serve every month.
    y -= m <= 2;
    // Division truncates toward zero, so y - 399 makes negative years round down: year -1 lands in
    // era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March = 0, and (153 * mp + 2) / 5 gives the days before each: 0, 31, 61 for
    // March, April, May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void DateTimeCivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing. The last day of an era, 146096,
    // becomes 145999 and gives year 399; a bare division by 365 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula: doy 31 gives (155 + 2) / 153 = 1, which is April, and the day
    // comes out as 31 - 31 + 1 = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}
}  // namespace

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    m = std::clamp(m, 1, 12);
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

std::int64_t DateTime::Ticks() const {
    const int y = std::clamp(year, 1, 9999);
    const int m = std::clamp(month, 1, 12);
    // The day is clamped last because its limit depends on the clamped year and month: 2023-02-31
    // becomes the 28th.
    const int d = std::clamp(day, 1, DaysInMonth(y, m));
    const std::int64_t days =
        DateTimeDaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) +
        kDaysToUnixEpoch;
    return days * kTicksPerDay + std::clamp(hour, 0, 23) * kTicksPerHour +
           std::clamp(minute, 0, 59) * kTicksPerMinute +
           std::clamp(second, 0, 59) * kTicksPerSecond +
           std::clamp(millisecond, 0, 999) * kTicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    // Clamping first keeps the count from going negative, so the divisions and remainders below
    // yield valid parts.
    ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    const std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    DateTime t;
    DateTimeCivilFromDays(days - kDaysToUnixEpoch, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / kTicksPerHour);
    rest %= kTicksPerHour;
    t.minute = static_cast<int>(rest / kTicksPerMinute);
    rest %= kTicksPerMinute;
    t.second = static_cast<int>(rest / kTicksPerSecond);
    rest %= kTicksPerSecond;
    t.millisecond = static_cast<int>(rest / kTicksPerMillisecond);
    t.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday
    t.dayOfYear =
        static_cast<int>(days - (DateTimeDaysFromCivil(t.year, 1, 1) + kDaysToUnixEpoch) + 1);
    return t;
}

// Prints the fields as they stand, without clamping; milliseconds are dropped.
std::string DateTime::ToIsoString() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute,
                       second);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    // Fixed-width digit fields at known offsets; every separator must be where it belongs.
    auto digits = [&](std::size_t at, std::size_t count, int& out) {
        // On failure `out` keeps its earlier value.
        if (at + count > text.size()) return false;
        int v = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        out = v;
        return true;
    };
    DateTime d;
    // The length test has to come before text[4] and text[7] are read, since the first digits call
    // only proves four characters.
    if (!digits(0, 4, d.year) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        !digits(5, 2, d.month) || !digits(8, 2, d.day))
        return std::nullopt;
    // Only lengths 10, 16 and 19 get through: 11 to 15 fail the first test, and 17, 18 or more
    // than 19 the second.
    if (text.size() > 10) {
        if ((text[10] != 'T' && text[10] != ' ') || text.size() < 16 || text[13] != ':' ||
            !digits(11, 2, d.hour) || !digits(14, 2, d.minute))
            return std::nullopt;
        if (text.size() > 16 && (text.size() != 19 || text[16] != ':' || !digits(17, 2, d.second)))
            return std::nullopt;
    }
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > DaysInMonth(d.year, d.month) || d.hour > 23 || d.minute > 59 || d.second > 59)
        return std::nullopt;
    // The round trip through ticks fills in dayOfWeek and dayOfYear, which parsing leaves at their
    // defaults.
    return FromTicks(d.Ticks());
}

}  // namespace engine
