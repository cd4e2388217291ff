// Counter arithmetic that stops at the limits of int instead of wrapping: counters such as the
// score come back from saved games and settings, so they may already sit near the limit.
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

constexpr int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

constexpr int SaturatingAdd(int a, std::int64_t b) {
    // b is clamped first so that the 64-bit sum itself cannot overflow.
    return ClampToInt(static_cast<std::int64_t>(a) + ClampToInt(b));
}

}  // namespace engine
