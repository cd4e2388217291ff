// Frame cost of pending delayed calls and live sequences, and of a raise to many subscribers.
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>

namespace {

class Busy : public engine::Behaviour {
public:
    int fired = 0;
    engine::Routine Loop(float period) {
        for (;;) {
            co_await engine::WaitForSeconds{period};
            ++fired;
            co_await engine::NextFrame{};
        }
    }
    // A routine that awaits child routines, as the game's sequences do (a clear awaiting its
    // cell steps): each resume passes through the parent-child hand-over.
    engine::Routine Step() {
        ++fired;
        co_await engine::NextFrame{};
    }
    engine::Routine Nested() {
        for (;;) co_await Step();
    }
};

// 10,000 delayed calls waiting (a few fire each frame and are re-armed) plus 1,000 sequences.
void BM_FrameWithPendingWork(benchmark::State& state) {
    engine::Scene scene;
    auto* host = scene.CreateGameObject("host")->AddComponent<Busy>();
    for (int i = 0; i < 10000; ++i)
        host->InvokeRepeating("tick", 1.0f + (i % 600) / 60.0f, 10.0f, [host] { ++host->fired; });
    for (int i = 0; i < 1000; ++i) host->StartCoroutine(host->Loop(0.05f + (i % 30) / 60.0f));
    for (int i = 0; i < 120; ++i) scene.Step(1.0 / 60);  // warm up: every container at full size
    const long before = bench_support::g_allocations.load();
    for (auto _ : state) scene.Step(1.0 / 60);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench_support::g_allocations.load() - before) / state.iterations());
    benchmark::DoNotOptimize(host->fired);
}
BENCHMARK(BM_FrameWithPendingWork)->Unit(benchmark::kMicrosecond);

// 1,000 sequences each awaiting a fresh child routine every frame.
void BM_FrameWithNestedRoutines(benchmark::State& state) {
    engine::Scene scene;
    auto* host = scene.CreateGameObject("host")->AddComponent<Busy>();
    for (int i = 0; i < 1000; ++i) host->StartCoroutine(host->Nested());
    for (int i = 0; i < 10; ++i) scene.Step(1.0 / 60);
    for (auto _ : state) scene.Step(1.0 / 60);
    benchmark::DoNotOptimize(host->fired);
}
BENCHMARK(BM_FrameWithNestedRoutines)->Unit(benchmark::kMicrosecond);

void BM_RaiseTo100Subscribers(benchmark::State& state) {
    engine::Event<int, bool> ev;
    int keys[100];
    long sum = 0;
    for (int& k : keys) ev.Add(&k, [&sum](int v, bool b) { sum += b ? v : 0; });
    const long before = bench_support::g_allocations.load();
    for (auto _ : state) ev.Raise(1, true);
    state.counters["allocs/raise"] = benchmark::Counter(
        static_cast<double>(bench_support::g_allocations.load() - before) / state.iterations());
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RaiseTo100Subscribers);

}  // namespace
