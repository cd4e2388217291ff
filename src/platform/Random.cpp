// The seed source and the portable generator behind engine::Random.
#include "platform/Random.h"

#include <chrono>
#include <cmath>
#include <memory>

namespace engine {

namespace {
// An Rng stretches one seed into four state words, then steps them with fixed-width integer
// operations, so equal seeds give equal sequences. Random's static calls draw from one shared Rng,
// which Source creates from the clocks when none exists. SetSeed replaces that generator and
// SeedFromClock drops it, so either restarts the sequence for all later callers.
std::uint64_t SplitMix64Next(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must lie in 1 to 63: a k of 0 would shift right by 64, which is undefined.
std::uint64_t RotateLeft64(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::unique_ptr<Rng> g_randomSource;
}  // namespace

Rng::Rng(std::uint64_t seed) {
    std::uint64_t state = seed;
    // Each call advances the local state, so the four words differ even for seed 0. Four zero
    // words would make Next return 0 for ever.
    for (auto& word : m_s) word = SplitMix64Next(state);
}

std::uint64_t Rng::Next() {
    const std::uint64_t result = RotateLeft64(m_s[1] * 5, 7) * 9;
    const std::uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = RotateLeft64(m_s[3], 45);
    return result;
}

int Rng::Range(int min, int max) {
    if (min >= max) return min;
    // Widening before the subtraction matters: max - min can overflow an int when the bounds have
    // opposite signs.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Reject the top partial block of 2^64 so every value is equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    // For a span of 10, 2^64 leaves a remainder of 6, so the six highest values are drawn again. A
    // power of two rejects none.
    std::uint64_t x = Next();
    while (x > limit) x = Next();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Rng::Value() {
    // 24 random bits: every result is exactly representable and below 1.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

Rng& Random::Source() {
    if (!g_randomSource) {
        const auto now = std::chrono::system_clock::now().time_since_epoch().count();
        const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
        g_randomSource = std::make_unique<Rng>(static_cast<std::uint64_t>(now) ^
                                               (static_cast<std::uint64_t>(steady) << 1));
    }
    return *g_randomSource;
}

void Random::SetSeed(std::uint64_t seed) { g_randomSource = std::make_unique<Rng>(seed); }
void Random::SeedFromClock() { g_randomSource.reset(); }
int Random::Range(int min, int max) { return Source().Range(min, max); }

float Random::Range(float min, float max) {
    // The negated test also sends a NaN bound to this early return.
    if (!(min < max)) return min;
    const float result = min + (max - min) * Source().Value();
    return result < max ? result : std::nextafter(max, min);  // rounding can reach max
}

float Random::value() { return Source().Value(); }
std::uint64_t Random::NextSeed() { return Source().Next(); }

}  // namespace engine
