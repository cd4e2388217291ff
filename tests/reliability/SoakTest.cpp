// Soak: the bot plays games of every mode on the real scene; live engine objects and heap bytes
// after the games must match what the first game left, within a stated bound. Run under the
// asan preset it is the sanitizer soak (any report fails the run). ORVANE_SOAK_GAMES sets the
// number of games (default 20, spread over the modes; scripts/soak runs the long form) and
// ORVANE_SOAK_SEED the random seed, so runs side by side play different games.
#include "automation/Bot.h"
#include "automation/GameDriver.h"
#include "platform/Random.h"
#include "scene/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sstream>
#include <string>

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

using SoakTest = scene_test::GameSceneFixture<11>;

TEST_F(SoakTest, BotGamesOfEveryModeLeaveWhatTheFirstGameLeft) {
    const char* env = std::getenv("ORVANE_SOAK_GAMES");
    const int total = env ? std::atoi(env) : 20;
    if (const char* seed = std::getenv("ORVANE_SOAK_SEED")) engine::Random::SetSeed(std::strtoul(seed, nullptr, 10));
    const char* modes[] = {"Classic", "Timed", "Blast", "Advance", "Level"};
    Orvane::Automation::GameDriver driver(*scene, refs);
    std::ostringstream sink;
    int played = 0;
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        const int games = total / 5 + (mode == std::string("Level") ? total % 5 : 0);
        if (games < 2) continue;
        // Counts are taken on a fresh game's opening board: a game's last moments (its bombs,
        // popups and effects) vary too much from one game to the next.
        auto freshGame = [&] {
            EXPECT_FALSE(driver.Start(mode, 1).has_value());
            driver.Wait(1.0);
        };
        Orvane::Automation::RunBot(driver, mode, 1, sink, nullptr, kSoakPlacements, 3);
        freshGame();
        const auto liveBefore = driver.State()["live"];
        const std::size_t heapBefore = HeapBytes();
        const auto summary = Orvane::Automation::RunBot(driver, mode, games - 1, sink, nullptr, kSoakPlacements, 3);
        freshGame();
        const auto liveAfter = driver.State()["live"];
        const std::size_t heapAfter = HeapBytes();
        played += games;
        // A game ends in different states (pieces, popups, effects), so the counts vary a little;
        // a leak per placement or per game shows as hundreds.
        for (const auto& [kind, count] : liveBefore.items()) {
            SCOPED_TRACE(kind);
            EXPECT_LE(liveAfter[kind].get<long>(), count.get<long>() + kLiveGrowthBound);
        }
        EXPECT_LE(heapAfter, heapBefore + kHeapGrowthBound)
            << "heap grew by " << (heapAfter - heapBefore) << " bytes";
        std::printf("soak %-8s games %4d placements %7ld heap %+8lld bytes\n", mode, games,
                    summary.placements,
                    static_cast<long long>(heapAfter) - static_cast<long long>(heapBefore));
    }
    std::printf("soak games: %d\n", played);
}

}  // namespace
