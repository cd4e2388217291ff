// Random numbers: one seed source for the whole game, and a small generator that gives the same
// numbers on every platform and standard library.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// xoshiro256** seeded through splitmix64. Its output depends only on the seed, unlike the
// standard distributions whose results differ between library implementations.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t Next();
    // Uniform int in [min, max); min >= max returns min. Unbiased (rejection sampling).
    int Range(int min, int max);
    // Uniform float in [0, 1).
    float Value();

private:
    std::uint64_t m_s[4];
};

// The game's randomness. Every draw comes from one seed source: SetSeed (the --seed option)
// fixes it; until then it is seeded from the clock on first use.
class Random {
public:
    static void SetSeed(std::uint64_t seed);
    // Drops a fixed seed: the next draw reseeds from the clock.
    static void SeedFromClock();

    // Uniform int in [min, max); min >= max returns min.
    static int Range(int min, int max);
    // Uniform float in [min, max); min >= max returns min.
    static float Range(float min, float max);
    // Uniform float in [0, 1).
    static float value();

    // A seed for a fresh generator, drawn from the one seed source.
    static std::uint64_t NextSeed();

    // Fisher-Yates from the end with a freshly seeded generator: for i = n-1 down to 1, swap
    // element i with a uniform element of [0, i].
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2) return;
        Rng rng(NextSeed());
        for (std::size_t i = list.size() - 1; i > 0; --i) {
            const auto k = static_cast<std::size_t>(rng.Range(0, static_cast<int>(i) + 1));
            using std::swap;
            swap(list[i], list[k]);
        }
    }

private:
    static Rng& Source();
};

}  // namespace engine
