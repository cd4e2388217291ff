// Reading the player's numbers and dates back from the store defensively: a value someone edited
// by hand, or a disk that returned garbage, is clamped or reset instead of breaking the game.
#pragma once

#include <cstdint>
#include <string>

namespace Orvane::StoredValue {

inline constexpr const char* kCorruptSuffix = "_corrupt";

// The int under `key` kept within [minValue, maxValue]. Absent: `absentValue` (nothing written).
// Text that is a whole number in range is taken as that number. Anything else (text that is not
// a number, a number out of range) is logged, its text kept under key + "_corrupt", and the key
// rewritten with the clamped number (or `absentValue` when the text was not a number).
int ReadInt(const std::string& key, int absentValue, int minValue, int maxValue);

// A date stored as the decimal text of its ticks. Absent or empty: `absentTicks`. Not a number,
// or outside the calendar: logged, kept under key + "_corrupt", rewritten as `absentTicks`.
std::int64_t ReadTicks(const std::string& key, std::int64_t absentTicks);

// Keeps the bad text of `key` under key + "_corrupt" and logs what was done with it.
void KeepCorrupt(const std::string& key, const std::string& badText, const std::string& action);

}  // namespace Orvane::StoredValue
