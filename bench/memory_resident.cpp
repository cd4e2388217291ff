// Resident memory of the real game scene over long play: the built-in player's placements (MB
// after the first game, after all of them, and the growth per 10,000 placements), and many
// start/reset cycles of each mode. Flat figures mean nothing is kept per placement or per game.
#include "automation/Bot.h"
#include "automation/GameDriver.h"
#include "data/SharedSettings.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string ContentFolder() {
    if (const char* env = std::getenv("ORVANE_CONTENT")) return env;
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../content";
}

// Resident set size now, in MB (from /proc/self/statm: the second field is resident pages).
double ResidentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The game scene as the program builds it, on a throw-away store.
struct World {
    engine::MemoryStore store;
    std::unique_ptr<engine::Scene> scene;
    Orvane::Scene::GameSceneRefs refs;
    std::unique_ptr<Orvane::Automation::GameDriver> driver;

    World() {
        engine::KeyValueStore::SetCurrent(&store);
        engine::Resources::SetContentRoot(ContentFolder());
        engine::Random::SetSeed(3);
        if (!Orvane::SharedSettings::LoadAll().empty()) std::abort();
        scene = std::make_unique<engine::Scene>();
        Orvane::Scene::StoreFirstStartDone(store);
        refs = Orvane::Scene::BuildGameScene(*scene);
        driver = std::make_unique<Orvane::Automation::GameDriver>(*scene, refs);
    }
    ~World() {
        driver.reset();
        scene.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
    }
};

// Bot games of Classic until `state.range(0)` placements have been made.
void BM_ResidentOverPlacements(benchmark::State& state) {
    const long target = state.range(0);
    for (auto _ : state) {
        World world;
        std::ostringstream sink;
        long placements = 0;
        auto game = [&] {
            sink.str({});
            placements += Orvane::Automation::RunBot(*world.driver, "Classic", 1, sink).placements;
        };
        game();
        const long firstPlacements = placements;
        const double first = ResidentMB();
        while (placements < target) game();
        const double last = ResidentMB();
        state.counters["firstGameMB"] = first;
        state.counters["lastMB"] = last;
        state.counters["growthMB"] = last - first;
        state.counters["placements"] = static_cast<double>(placements);
        state.counters["KBper10kPlacements"] =
            placements > firstPlacements ? (last - first) * 1024.0 * 10000.0 / static_cast<double>(placements - firstPlacements) : 0;
    }
}
BENCHMARK(BM_ResidentOverPlacements)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

// Start a game, make one placement, start again (the menus reset, then start), 1,000 times.
void BM_ResidentOverStartResetCycles(benchmark::State& state, const std::string& mode) {
    const int cycles = static_cast<int>(state.range(0));
    for (auto _ : state) {
        World world;
        auto cycle = [&] {
            if (world.driver->Start(mode, 1)) std::abort();
            world.driver->Wait(0.3);
            if (const auto move = Orvane::Automation::ChooseMove(*world.driver)) {
                world.driver->Drag(move->slot, move->row, move->col);
                world.driver->Settle();
            }
        };
        cycle();
        const double first = ResidentMB();
        for (int i = 1; i < cycles; ++i) cycle();
        const double last = ResidentMB();
        state.counters["firstMB"] = first;
        state.counters["lastMB"] = last;
        state.counters["growthMB"] = last - first;
    }
}
BENCHMARK_CAPTURE(BM_ResidentOverStartResetCycles, Classic, std::string("Classic"))->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ResidentOverStartResetCycles, Timed, std::string("Timed"))->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ResidentOverStartResetCycles, Blast, std::string("Blast"))->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ResidentOverStartResetCycles, Advance, std::string("Advance"))->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ResidentOverStartResetCycles, Level, std::string("Level"))->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
