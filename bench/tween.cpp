// Frame cost of 10,000 live tweens of mixed kinds, and the cost of one tween's whole life.
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "support/AllocCounter.h"
#include "tween/OVTweenExtentions.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Orvane::UITween;
namespace E = OVTweenExtentions;

// Endless tweens (so the population stays at `count`), a quarter each of: a ping-pong scale
// pulse, a looping anchored slide, a ping-pong rotation and an image fade; every one reports
// its loops to a counter.
void StartLiveTweens(engine::Scene& scene, int count, long& loopsSeen) {
    auto onLoop = [&loopsSeen](int) { ++loopsSeen; };
    for (int i = 0; i < count; ++i) {
        const float duration = 0.5f + (i % 37) / 37.0f;
        engine::GameObject* go = scene.CreateUIObject("tweened");
        switch (i % 4) {
            case 0:
                E::LocalScale(go->transform(), {1.2f, 1.2f, 1}, duration)
                    ->SetLoop(-1, LoopType::PingPong)
                    ->OnLoopComplete(onLoop);
                break;
            case 1:
                E::AnchorX(go->rectTransform(), 300, duration)
                    ->SetEase(Ease::Linear)
                    ->SetLoop(-1, LoopType::Loop)
                    ->OnLoopComplete(onLoop);
                break;
            case 2:
                E::LocalRotationToZ(go->transform(), 90, duration)
                    ->SetEase(Ease::EaseOut)
                    ->SetLoop(-1, LoopType::PingPong)
                    ->OnLoopComplete(onLoop);
                break;
            default:
                E::SetAlpha(go->AddComponent<engine::Image>(), 0, duration)
                    ->SetLoop(-1, LoopType::PingPong)
                    ->OnLoopComplete(onLoop);
                break;
        }
    }
}

void BM_AdvanceLiveTweens(benchmark::State& state) {
    engine::Scene scene;
    long loopsSeen = 0;
    StartLiveTweens(scene, static_cast<int>(state.range(0)), loopsSeen);
    for (int i = 0; i < 120; ++i) scene.Step(1.0 / 60);  // every tween playing, containers sized
    const long before = bench_support::g_allocations.load();
    for (auto _ : state) scene.Step(1.0 / 60);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench_support::g_allocations.load() - before) / state.iterations());
    state.counters["tweens"] = static_cast<double>(state.range(0));
    benchmark::DoNotOptimize(loopsSeen);
}
BENCHMARK(BM_AdvanceLiveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Request, start, finish and removal of 100 short tweens on existing nodes, per iteration.
void BM_TweenLifetime(benchmark::State& state) {
    engine::Scene scene;
    std::vector<engine::Transform*> nodes;
    for (int i = 0; i < 100; ++i) nodes.push_back(scene.CreateGameObject("node")->transform());
    int done = 0;
    const long before = bench_support::g_allocations.load();
    for (auto _ : state) {
        for (engine::Transform* t : nodes)
            E::LocalScale(t, {2, 2, 1}, 0.01f)->SetEase(Ease::EaseOut)->OnComplete([&done] {
                ++done;
            });
        scene.Step(1.0 / 60);  // start step
        scene.Step(1.0 / 60);  // the only pass ends; removed at the end of the frame
    }
    state.counters["allocs/tween"] =
        benchmark::Counter(static_cast<double>(bench_support::g_allocations.load() - before) /
                           (static_cast<double>(state.iterations()) * 100));
    state.SetItemsProcessed(state.iterations() * 100);
    benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_TweenLifetime)->Unit(benchmark::kMicrosecond);

}  // namespace
