// Frame cost of the menu transitions while their animations run (home -> level map -> goal screen
// -> a level -> back to the map -> home), scene step plus drawing with SDL's software renderer at 540 x 960
// (per stretch of the cycle, and over the frames that changed pixels: movingMedianMs, movingP90Ms,
// movingMaxMs), as the thread's CPU time, so a shared machine's other work does not count; and
// the cost of building the whole scene up to the first drawn frame of the home screen.
#if __has_include(<SDL.h>)
#include "data/SharedSettings.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/sdl/Renderer.h"
#include "scene/GameScene.h"
#include "level/GoalScreen.h"
#include "platform/GameObject.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTransitionWidth = 540, kTransitionHeight = 960;

void UseContent() {
    const char* content = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(
        content ? content
                : (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string());
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct TransitionWorld {
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::sdl::Renderer> renderer;
    engine::MemoryStore store;
    std::unique_ptr<engine::Scene> scene;
    Orvane::Scene::GameSceneRefs refs;

    TransitionWorld() {
        UseContent();
        engine::KeyValueStore::SetCurrent(&store);
        store.SetInt("firstLevelShown", 1);
        store.SetInt("CurrentLevel", 4);
        engine::Random::SetSeed(3);
        Orvane::SharedSettings::Reset();
        Orvane::SharedSettings::LoadAll();
        SDL_SetMainReady();
        target = SDL_CreateRGBSurfaceWithFormat(0, kTransitionWidth, kTransitionHeight, 32,
                                                SDL_PIXELFORMAT_RGB888);
        sdl = SDL_CreateSoftwareRenderer(target);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        renderer = std::make_unique<engine::sdl::Renderer>(sdl);
        renderer->softwareTarget = target;  // as a window's renderer finds its window's surface
        scene = std::make_unique<engine::Scene>("LimitedMoves");
        scene->screen().width = kTransitionWidth;
        scene->screen().height = kTransitionHeight;
        scene->screen().safeArea = {0, 0, kTransitionWidth, kTransitionHeight};
        Orvane::Scene::StoreFirstStartDone(store);
        refs = Orvane::Scene::BuildGameScene(*scene);
    }
    ~TransitionWorld() {
        scene.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        engine::KeyValueStore::SetCurrent(nullptr);
        Orvane::SharedSettings::Reset();
    }
    // The thread's CPU time of the last frame's parts: scene step, draw list, drawing.
    double stepMs = 0, buildMs = 0, drawMs = 0;
    void Frame();
};


void TransitionWorld::Frame() {
    const double t0 = ThreadCpuMs();
    scene->Step(1.0 / 60.0);
    const double t1 = ThreadCpuMs();
    renderer->Build(*scene, {0, 0, kTransitionWidth, kTransitionHeight},
                    {0, 0, kTransitionWidth, kTransitionHeight});
    const double t2 = ThreadCpuMs();
    renderer->Execute();
    SDL_RenderPresent(sdl);
    renderer->EndFrame(scene->time().frameCount);
    const double t3 = ThreadCpuMs();
    stepMs = t1 - t0;
    buildMs = t2 - t1;
    drawMs = t3 - t2;
}

double Percentile(const std::vector<double>& sorted, int percent) {
    return sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
}

// One cycle of 170 frames: each transition starts, then its waits and animations run out.
constexpr int kCycleFrames = 170;

void StepOfTheCycle(TransitionWorld& world, int frame) {
    Orvane::UIController& ui = *world.refs.ui;
    switch (frame) {
        case 0:
            ui.LoadLevelSelectionScreen();
            break;
        case 40:
            ui.LoadGoalScreenFromLevelSelection(1);
            break;
        case 75:
            if (ui.goalScreen)  // its play button starts the level
                if (auto* goals = ui.goalScreen->GetComponent<GoalScreen>()) goals->OnPlay();
            break;
        case 110:
            ui.OpenScreenFromTopPanel();  // a level goes back to the map
            break;
        case 140:
            ui.OpenScreenFromTopPanel();  // the map goes home
            break;
        default:
            break;
    }
}

// Every frame of the cycle, the frames of the transitions and their animations included.
// ORVANE_BENCH_FRAMES=1 also prints each frame of the cycle's median and worst time, and the
// medians of its parts (stderr), to find the frames to look at.
void BM_FrameDuringScreenTransitions(benchmark::State& state) {
    TransitionWorld world;
    for (int i = 0; i < 2 * kCycleFrames; ++i) {  // textures and text rasters made once
        StepOfTheCycle(world, i % kCycleFrames);
        world.Frame();
    }
    // Mean and median frame time of each stretch of the cycle: the mean holds the one-off work
    // of a transition (a level's board built, goal icons made), the median the animation frames.
    const int starts[] = {0, 40, 75, 110, 140, kCycleFrames};
    const char* names[] = {"toMap", "toGoals", "toLevel", "toMapAgain", "toHome"};
    double sums[5] = {}, counts[5] = {};
    std::vector<double> samples[5];
    std::vector<double> moving;  // frames that changed pixels: a transition's start, its animations
    std::vector<double> perFrame[kCycleFrames];
    // Per frame of the cycle, the parts: the transition's own call, scene step, draw list, drawing.
    std::vector<double> parts[kCycleFrames][4];
    int frame = 0;
    for (auto _ : state) {
        const int f = frame % kCycleFrames;
        const double t0 = ThreadCpuMs();
        StepOfTheCycle(world, f);
        world.Frame();
        const double ms = ThreadCpuMs() - t0;
        int phase = 0;
        while (f >= starts[phase + 1]) ++phase;
        sums[phase] += ms;
        counts[phase] += 1;
        samples[phase].push_back(ms);
        if (!world.renderer->drawnRects().empty()) moving.push_back(ms);
        perFrame[f].push_back(ms);
        const double split[4] = {ms - world.stepMs - world.buildMs - world.drawMs, world.stepMs,
                                 world.buildMs, world.drawMs};
        for (int k = 0; k < 4; ++k) parts[f][k].push_back(split[k]);
        ++frame;
    }
    if (std::getenv("ORVANE_BENCH_FRAMES")) {
        for (int f = 0; f < kCycleFrames; ++f) {
            if (perFrame[f].empty()) continue;
            std::sort(perFrame[f].begin(), perFrame[f].end());
            for (auto& part : parts[f]) std::sort(part.begin(), part.end());
            std::fprintf(stderr,
                         "frame %3d median %.3f max %.3f ms (medians: call %.3f step %.3f list "
                         "%.3f draw %.3f)\n",
                         f, Percentile(perFrame[f], 50), perFrame[f].back(),
                         Percentile(parts[f][0], 50), Percentile(parts[f][1], 50),
                         Percentile(parts[f][2], 50), Percentile(parts[f][3], 50));
        }
    }
    for (int i = 0; i < 5; ++i) {
        if (counts[i] == 0) continue;
        std::sort(samples[i].begin(), samples[i].end());
        state.counters[std::string(names[i]) + "MeanMs"] = sums[i] / counts[i];
        state.counters[std::string(names[i]) + "MedianMs"] = Percentile(samples[i], 50);
        state.counters[std::string(names[i]) + "P90Ms"] = Percentile(samples[i], 90);
        state.counters[std::string(names[i]) + "MaxMs"] = samples[i].back();
    }
    state.counters["commands"] = static_cast<double>(world.renderer->commandCount());
    if (!moving.empty()) {
        std::sort(moving.begin(), moving.end());
        state.counters["movingMedianMs"] = Percentile(moving, 50);
        state.counters["movingP90Ms"] = Percentile(moving, 90);
        state.counters["movingMaxMs"] = moving.back();
        state.counters["movingShare"] = static_cast<double>(moving.size()) / frame;
    }
}
BENCHMARK(BM_FrameDuringScreenTransitions)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A still frame with one screen shown (nothing animating), for comparison.
void BM_StillFrame(benchmark::State& state) {
    TransitionWorld world;
    Orvane::UIController& ui = *world.refs.ui;
    switch (state.range(0)) {
        case 1:
            ui.LoadLevelSelectionScreen();
            break;
        case 2:
            Orvane::UIExtentions::Activate(ui.settingScreen, true);
            break;
        case 3:
            ui.LoadLevelSelectionScreen();
            ui.LoadGoalScreenFromLevelSelection(1);
            break;
        case 4:
            ui.LoadFirstLevelFromHomeScreen();
            break;

        default:
            break;
    }
    for (int i = 0; i < 120; ++i) world.Frame();
    for (auto _ : state) world.Frame();
    state.SetLabel(state.range(0) == 0   ? "home"
                   : state.range(0) == 1 ? "level map"
                   : state.range(0) == 2 ? "settings over home"
                   : state.range(0) == 3 ? "goal screen over the map"
                                         : "level 1");
}
BENCHMARK(BM_StillFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Settings loaded, the whole scene built (game screen and every menu screen) and the first frame
// of the home screen drawn: the program's start without the process and the window.
void BM_BuildSceneToFirstHomeFrame(benchmark::State& state) {
    UseContent();
    SDL_SetMainReady();
    for (auto _ : state) {
        TransitionWorld world;
        world.Frame();
        benchmark::DoNotOptimize(world.refs.ui->screenStack.size());
    }
}
BENCHMARK(BM_BuildSceneToFirstHomeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
