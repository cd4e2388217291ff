// Frame cost of the game screen while a row and a column clear with their particle bursts, the
// score counts up and the floating score rises: scene step plus drawing with SDL's software
// renderer at 540 x 960 on one core.
#if __has_include(<SDL.h>)
#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/ScoreManager.h"
#include "platform/KeyValueStore.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/sdl/Renderer.h"
#include "scene/GameScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int kClearWidth = 540, kClearHeight = 960;
constexpr int kClearCycleFrames = 48;  // the clear, its fades and particles last about 0.8 s

struct ClearBenchWorld {
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::sdl::Renderer> renderer;
    engine::MemoryStore store;
    std::unique_ptr<engine::Scene> scene;
    Orvane::Scene::GameSceneRefs refs;

    ClearBenchWorld() {
        const char* content = std::getenv("ORVANE_CONTENT");
        engine::Resources::SetContentRoot(
            content ? content
                    : (std::filesystem::path(__FILE__).parent_path().parent_path() / "content")
                          .string());
        engine::KeyValueStore::SetCurrent(&store);
        engine::Random::SetSeed(3);
        Orvane::SharedSettings::Reset();
        Orvane::SharedSettings::LoadAll();
        SDL_SetMainReady();
        target = SDL_CreateRGBSurfaceWithFormat(0, kClearWidth, kClearHeight, 32,
                                                SDL_PIXELFORMAT_RGB888);
        sdl = SDL_CreateSoftwareRenderer(target);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        renderer = std::make_unique<engine::sdl::Renderer>(sdl);
        scene = std::make_unique<engine::Scene>("LimitedMoves");
        scene->screen().width = kClearWidth;
        scene->screen().height = kClearHeight;
        scene->screen().safeArea = {0, 0, kClearWidth, kClearHeight};
        Orvane::Scene::StoreFirstStartDone(store);
        refs = Orvane::Scene::BuildGameScene(*scene);
        Orvane::Scene::StartGame(refs, Orvane::GameMode::Classic);
        for (int i = 0; i < 90; ++i) Frame();  // the tray has slid in, textures are made
    }
    ~ClearBenchWorld() {
        scene.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        engine::KeyValueStore::SetCurrent(nullptr);
        Orvane::SharedSettings::Reset();
    }
    // Row 3 and column 3 full, cleared at once as a drop clears them, with the score it earns.
    void StartDoubleClear() {
        Orvane::GamePlay* gp = refs.gamePlay;
        const char* tags[] = {"b1", "b2", "b3", "b4", "b5", "b6"};
        for (int i = 0; i < gp->BoardSize(); ++i) {
            for (Orvane::Block* cell : {gp->GetBlock(3, i), gp->GetBlock(i, 3)}) {
                if (cell->isAvailable) cell->PlaceBlock(tags[i % 6]);
                cell->assignedSpriteTag = "b6";
            }
        }
        gp->ClearRow(3);
        gp->ClearColoum(3);
        refs.scoreManager->AddScore(2, 4);
    }
    void Frame() {
        scene->Step(1.0 / 60.0);
        renderer->Build(*scene, {0, 0, kClearWidth, kClearHeight},
                        {0, 0, kClearWidth, kClearHeight});
        renderer->Execute();
        SDL_RenderPresent(sdl);
        renderer->EndFrame(scene->time().frameCount);
    }
    int LiveParticles() const {
        int n = 0;
        for (auto* ps : scene->FindObjectsOfType<engine::ParticleSystem>())
            n += ps->particleCount();
        return n;
    }
};

// Every frame of a double clear, from the drop until the last particle is gone.
// Argument 1: partial frames (the window's default), 0: every frame whole.
void BM_FrameDuringDoubleLineClear(benchmark::State& state) {
    ClearBenchWorld world;
    world.renderer->partialRedraw = state.range(0) != 0;
    int frame = 0;
    long particles = 0, samples = 0;
    for (auto _ : state) {
        if (frame % kClearCycleFrames == 0) world.StartDoubleClear();
        world.Frame();
        ++frame;
        particles += world.LiveParticles();
        ++samples;
    }
    state.counters["particles"] = samples ? static_cast<double>(particles) / samples : 0;
    state.counters["commands"] = static_cast<double>(world.renderer->commandCount());
}
BENCHMARK(BM_FrameDuringDoubleLineClear)
    ->ArgName("partial")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A still game screen (nothing animating), for comparison.
void BM_FrameIdleBoard(benchmark::State& state) {
    ClearBenchWorld world;
    for (auto _ : state) world.Frame();
}
BENCHMARK(BM_FrameIdleBoard)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
