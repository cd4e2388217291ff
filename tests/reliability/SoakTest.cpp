// Soak: the bot plays games of every mode on the real scene; live engine objects and heap bytes
// after the games must match what the first game left, within a stated bound. Run under the
// asan preset it is the sanitizer soak (any report fails the run). ORVANE_SOAK_GAMES sets the
// number of games (default 20, spread over the modes; scripts/soak runs the long form) and
// ORVANE_SOAK_SEED the random seed, so runs side by side play different games; ORVANE_SOAK_MODE
// plays one mode alone (its share of the games).
#include "automation/Bot.h"
#include "automation/GameDriver.h"
#include "platform/Random.h"
#include "scene/GameSceneFixture.h"
#include "scene/LineClearEffect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sstream>
#include <string>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_SOAK_ASAN 1
#endif
#ifdef ORVANE_SOAK_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtime has the call but Debian's GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace {

// Bytes the program holds on the heap now.
std::size_t HeapBytes() {
#ifdef ORVANE_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Games stop after this many good placements and end carelessly: long enough to fill and clear
// the board many times, short enough for a thousand games under the sanitizers.
constexpr long kSoakPlacements = 300;
// Growth allowed over the soak once the first game has warmed the caches up.
constexpr std::size_t kHeapGrowthBound = 2u << 20;
constexpr long kLiveGrowthBound = 100;
// The deal the counts are taken on.
constexpr std::uint64_t kMeasureSeed = 424242;

using SoakTest = scene_test::GameSceneFixture<11>;

TEST_F(SoakTest, BotGamesOfEveryModeLeaveWhatTheFirstGameLeft) {
    const char* env = std::getenv("ORVANE_SOAK_GAMES");
    const int total = env ? std::atoi(env) : 20;
    const char* seedText = std::getenv("ORVANE_SOAK_SEED");
    const std::uint64_t shardSeed = seedText ? std::strtoull(seedText, nullptr, 10) : 0;
    if (seedText) engine::Random::SetSeed(shardSeed);
    const char* only = std::getenv("ORVANE_SOAK_MODE");
    const char* modes[] = {"Classic", "Timed", "Blast", "Advance", "Level"};
    Orvane::Automation::GameDriver driver(*scene, refs);
    std::ostringstream sink;
    int played = 0;
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        if (only && mode != std::string(only)) continue;
        const int games = total / 5 + (mode == std::string("Level") ? total % 5 : 0);
        if (games < 2) continue;
        // Counts are compared at one moment that is the same in every game: the opening deal
        // of a fresh game from one fixed seed (the pieces it deals differ in blocks), once every
        // delayed destruction left by the game before has run (line-clear effects live 5 s; a
        // second after the start, Blast's last clears left up to 75 of them waiting, 170
        // components, with no growth from game to game).
        auto measure = [&] {
            engine::Random::SetSeed(kMeasureSeed);
            EXPECT_FALSE(driver.Start(mode, 1).has_value());
            driver.Wait(static_cast<double>(Orvane::Scene::LineClearEffect::kEffectLifetime) + 1.0);
            const std::size_t heap = HeapBytes();
            return std::pair{driver.State()["live"], heap};
        };
        Orvane::Automation::RunBot(driver, mode, 1, sink, nullptr, kSoakPlacements, 3);
        const auto [liveBefore, heapBefore] = measure();
        // The games themselves differ per shard and per mode.
        engine::Random::SetSeed(shardSeed * 7919 + static_cast<std::uint64_t>(played) + 1);
        const auto summary = Orvane::Automation::RunBot(driver, mode, games - 1, sink, nullptr, kSoakPlacements, 3);
        const auto [liveAfter, heapAfter] = measure();
        played += games;
        // A leak per placement or per game shows as hundreds.
        for (const auto& [kind, count] : liveBefore.items()) {
            SCOPED_TRACE(kind);
            EXPECT_LE(liveAfter[kind].get<long>(), count.get<long>() + kLiveGrowthBound);
        }
        EXPECT_LE(heapAfter, heapBefore + kHeapGrowthBound)
            << "heap grew by " << (heapAfter - heapBefore) << " bytes";
        std::printf("soak %-8s games %4d placements %7ld heap %+8lld bytes components %ld -> %ld\n",
                    mode, games, summary.placements,
                    static_cast<long long>(heapAfter) - static_cast<long long>(heapBefore),
                    liveBefore["components"].get<long>(), liveAfter["components"].get<long>());
    }
    std::printf("soak games: %d\n", played);
}

}  // namespace
