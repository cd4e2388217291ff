// Cost of the pointer hit tests the board runs while a piece is dragged, and of a particle frame.
#include "platform/Canvas.h"
#include "platform/Colliders.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A 12 x 12 board of 80-unit cells under a slightly rotated, scaled board object, plus 200
// unrelated objects, as in a campaign level.
void BuildBoard(engine::Scene& scene) {
    auto* board = scene.CreateGameObject("board")->transform();
    board->set_localEulerAngles({0, 0, 3});
    board->set_localScale({1.1f, 1.1f, 1});
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c) {
            auto* cell = scene.CreateGameObject("cell", board);
            cell->transform()->set_localPosition({(c - 5.5f) * 80, (5.5f - r) * 80});
            cell->AddComponent<engine::BoxCollider2D>()->size = {80, 80};
        }
    }
    for (int i = 0; i < 200; ++i) scene.CreateGameObject("decor" + std::to_string(i));
}

void BM_OverlapPointOnBoard(benchmark::State& state) {
    engine::Scene scene;
    BuildBoard(scene);
    float x = 0;
    for (auto _ : state) {
        x = x > 400 ? -400 : x + 7;
        benchmark::DoNotOptimize(engine::Physics2D::OverlapPoint(scene, {x, x * 0.5f}));
    }
}
BENCHMARK(BM_OverlapPointOnBoard);

void BM_OverlapBoxAllOnBoard(benchmark::State& state) {
    engine::Scene scene;
    BuildBoard(scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Physics2D::OverlapBoxAll(scene, {40, 40}, {150, 150}, 0));
}
BENCHMARK(BM_OverlapBoxAllOnBoard);

// A canvas of 30 panels with 10 images each: the UI hit test under a point.
void BM_RaycastAllUi(benchmark::State& state) {
    engine::Scene scene;
    auto* events = engine::EventSystem::Install(scene);
    auto* canvas = scene.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    for (int p = 0; p < 30; ++p) {
        auto* panel = scene.CreateUIObject("panel", canvas->transform());
        panel->rectTransform()->sizeDelta = {1000, 1000};
        panel->AddComponent<engine::Image>();
        for (int i = 0; i < 10; ++i) {
            auto* img = scene.CreateUIObject("img", panel->transform());
            img->rectTransform()->anchoredPosition = {i * 40.0f - 200, p * 20.0f - 300};
            img->AddComponent<engine::Image>();
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(events->RaycastAll({540, 960}));
}
BENCHMARK(BM_RaycastAllUi);

// 1,000 live particles advanced one 60 Hz frame; reports heap allocations per frame.
void BM_ParticleFrame(benchmark::State& state) {
    engine::Scene scene;
    auto* ps = scene.CreateGameObject("fx")->AddComponent<engine::ParticleSystem>();
    ps->maxParticles = 1000;
    ps->rateOverTime = 5000;
    ps->startLifetime = 0.5f;
    ps->gravity = {0, -500};
    ps->Play();
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
    const long before = bench_support::g_allocations.load();
    for (auto _ : state) ps->Simulate(1.0f / 60);
    state.counters["allocs/frame"] =
        static_cast<double>(bench_support::g_allocations.load() - before) /
        static_cast<double>(state.iterations());
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleFrame);

}  // namespace
