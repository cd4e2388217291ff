// Drawing cost of the SDL backend: 500 sprites and 50 texts at 540 x 960, software renderer.
#if __has_include(<SDL.h>)
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/sdl/Renderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 540, kHeight = 960;

// A scene of 500 block sprites (a fifth of them rotated) and 50 one-line texts over a canvas.
struct BenchWorld {
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::sdl::Renderer> renderer;
    std::unique_ptr<engine::Scene> scene;
    std::vector<engine::RectTransform*> sprites;
    std::vector<engine::Text*> texts;

    BenchWorld() {
        const char* content = std::getenv("ORVANE_CONTENT");
        engine::Resources::SetContentRoot(
            content ? content
                    : (std::filesystem::path(__FILE__).parent_path().parent_path() / "content")
                          .string());
        SDL_SetMainReady();
        // Like a window surface: 32-bit without alpha.
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        sdl = SDL_CreateSoftwareRenderer(target);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        renderer = std::make_unique<engine::sdl::Renderer>(sdl);
        scene = std::make_unique<engine::Scene>("Bench");
        scene->screen().width = kWidth;
        scene->screen().height = kHeight;
        engine::GameObject* canvas = scene->CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
        const auto block = engine::Sprite::Load("demo/block.png");
        std::uint32_t seed = 12345;
        auto next = [&seed](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < 500; ++i) {
            engine::GameObject* go = scene->CreateUIObject("Block", canvas->transform());
            auto* rt = go->rectTransform();
            rt->anchoredPosition = {next(-500, 500), next(-900, 900)};
            rt->sizeDelta = {84, 84};
            if (i % 5 == 0) rt->set_localEulerAngles({0, 0, next(0, 360)});
            auto* img = go->AddComponent<engine::Image>();
            img->sprite = block;
            img->color = {next(0.3f, 1), next(0.3f, 1), next(0.3f, 1), 1};
            sprites.push_back(rt);
        }
        for (int i = 0; i < 50; ++i) {
            engine::GameObject* go = scene->CreateUIObject("Text", canvas->transform());
            auto* rt = go->rectTransform();
            rt->anchoredPosition = {next(-300, 300), -900.0f + 36.0f * i};
            rt->sizeDelta = {500, 60};
            auto* t = go->AddComponent<engine::Text>();
            t->set_text(fmt::format("Score {} — level {}", 1000 * i, i + 1));
            t->set_fontSize(36);
            t->set_alignment(engine::TextAnchor::MiddleCenter);
            texts.push_back(t);
        }
        scene->Step(1.0 / 60);
    }
    ~BenchWorld() {
        scene.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
    void Draw() {
        renderer->Build(*scene, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight});
        renderer->Execute();
        SDL_RenderPresent(sdl);
    }
};

// A full frame of drawing with every sprite moved (nothing can be skipped).
void BM_Draw500Sprites50Texts(benchmark::State& state) {
    BenchWorld world;
    world.Draw();  // textures and text rasters made once
    float t = 0;
    for (auto _ : state) {
        t += 1;
        for (std::size_t i = 0; i < world.sprites.size(); ++i) {
            auto p = world.sprites[i]->anchoredPosition;
            // Back and forth: drifting one way, sprites would leave the screen and later
            // frames (more of them in a faster run) would draw less.
            p.x += ((i + static_cast<std::size_t>(t)) % 2 ? 1.0f : -1.0f) * 0.5f;
            world.sprites[i]->anchoredPosition = p;
        }
        world.Draw();
    }
    state.counters["commands"] = static_cast<double>(world.renderer->commandCount());
}
BENCHMARK(BM_Draw500Sprites50Texts)->Unit(benchmark::kMillisecond);

// The scene walk alone (what a still frame costs before the loop decides not to draw).
void BM_BuildOnly500Sprites50Texts(benchmark::State& state) {
    BenchWorld world;
    world.Draw();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            world.renderer->Build(*world.scene, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}));
}
BENCHMARK(BM_BuildOnly500Sprites50Texts)->Unit(benchmark::kMicrosecond);

// One text changes every frame (a running score): re-rasterised, the others reused.
void BM_DrawWithOneChangingText(benchmark::State& state) {
    BenchWorld world;
    world.Draw();
    int score = 0;
    for (auto _ : state) {
        world.texts[0]->set_text(fmt::format("Score {}", ++score));
        world.Draw();
    }
    state.counters["rasterised"] = static_cast<double>(world.renderer->texts().rasterizations());
}
BENCHMARK(BM_DrawWithOneChangingText)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
