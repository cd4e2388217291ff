// Defensive reads of stored numbers and dates.
#include "economy/StoredValue.h"

#include "platform/DateTime.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>

namespace Orvane::StoredValue {

using engine::PlayerPrefs;

namespace {
// A marker no stored text of ours ever equals, to tell "holds text" from "holds an int".
const std::string kStoredValueNoText = std::string("\x01no-text\x01");

// Only blanks and tabs are trimmed, and strtoll must then consume the rest: " 42 " yields 42,
// while "42x", "4 2" and blank text fail. On failure `out` keeps its old value.
bool ParseWhole(const std::string& text, long long& out) {
    std::size_t a = text.find_first_not_of(" \t");
    std::size_t b = text.find_last_not_of(" \t");
    if (a == std::string::npos) return false;
    const std::string core = text.substr(a, b - a + 1);
    char* end = nullptr;
    // strtoll reports overflow only through errno, returning the nearest limit as if it were a
    // result, so errno is zeroed first and tested after.
    errno = 0;
    const long long v = std::strtoll(core.c_str(), &end, 10);
    if (errno != 0 || end == core.c_str() || *end != '\0') return false;
    out = v;
    return true;
}
}  // namespace

// The log line is cut to 200 characters, but the store receives the whole text. A second bad value
// under the same key replaces the first one kept.
void KeepCorrupt(const std::string& key, const std::string& badText, const std::string& action) {
    engine::Log::Warn("stored \"{}\" holds \"{}\", which is not a valid value: {} (the text is kept "
                      "under \"{}{}\")",
                      key, badText.substr(0, 200), action, key, kCorruptSuffix);
    PlayerPrefs::SetString(key + kCorruptSuffix, badText);
}

int ReadInt(const std::string& key, int absentValue, int minValue, int maxValue) {
    if (!PlayerPrefs::HasKey(key)) return absentValue;
    const std::string text = PlayerPrefs::GetString(key, kStoredValueNoText);
    long long value = 0;
    if (text == kStoredValueNoText) {
        value = PlayerPrefs::GetInt(key, absentValue);
    } else if (!ParseWhole(text, value)) {
        KeepCorrupt(key, text, fmt::format("reset to {}", absentValue));
        PlayerPrefs::SetInt(key, absentValue);
        return absentValue;
    }
    // Compared as long long, before the narrowing cast: a stored 5000000000 is clamped to
    // `maxValue` instead of wrapping into some int that might look valid.
    if (value < minValue || value > maxValue) {
        const int clamped = static_cast<int>(value < minValue ? minValue : maxValue);
        KeepCorrupt(key, text == kStoredValueNoText ? std::to_string(value) : text,
                    fmt::format("clamped to {}", clamped));
        PlayerPrefs::SetInt(key, clamped);
        return clamped;
    }
    // A valid number held as text is written back as an int, so the next read takes the GetInt
    // path.
    if (text != kStoredValueNoText) PlayerPrefs::SetInt(key, static_cast<int>(value));
    return static_cast<int>(value);
}

std::int64_t ReadTicks(const std::string& key, std::int64_t absentTicks) {
    if (!PlayerPrefs::HasKey(key)) return absentTicks;
    const std::string text = PlayerPrefs::GetString(key, kStoredValueNoText);
    if (text.empty()) return absentTicks;
    long long value = 0;
    // Ticks are stored as text, so a key that holds an int is treated as damage too, whatever its
    // value.
    if (text == kStoredValueNoText || !ParseWhole(text, value) || value < 0 ||
        value > engine::kMaxTicks) {
        const std::string shown =
            text == kStoredValueNoText ? std::to_string(PlayerPrefs::GetInt(key)) : text;
        KeepCorrupt(key, shown, "reset to the current time");
        PlayerPrefs::SetString(key, std::to_string(absentTicks));
        return absentTicks;
    }
    return value;
}

}  // namespace Orvane::StoredValue
