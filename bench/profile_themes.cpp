// Cost of starting the themes (catalogue, three theme records, every sprite header) as part of
// the start-up budget, and of the tag lookups cells and pieces make while the board redraws.
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "profile/ThemeManager.h"
#include "profile/UIThemeSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Run from the repository root, or point ORVANE_CONTENT at the content folder.
void UseRepositoryContent() {
    const char* env = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(env ? env : "content");
}

// A cold start: nothing cached, the catalogue and every record read and every sprite measured.
void BM_ThemeStartCold(benchmark::State& state) {
    UseRepositoryContent();
    engine::MemoryStore store;
    engine::KeyValueStore::SetCurrent(&store);
    for (auto _ : state) {
        engine::Sprite::ClearCache();
        engine::Scene scene;
        auto* m = scene.CreateGameObject("Themes")->AddComponent<Orvane::ThemeManager>();
        benchmark::DoNotOptimize(m->GetCurrentTheme());
    }
    engine::KeyValueStore::SetCurrent(nullptr);
}
BENCHMARK(BM_ThemeStartCold)->Unit(benchmark::kMillisecond);

// One redraw of a full 12 x 12 board: 144 sprite lookups by colour tag.
void BM_BoardSpriteLookups(benchmark::State& state) {
    UseRepositoryContent();
    engine::MemoryStore store;
    engine::KeyValueStore::SetCurrent(&store);
    engine::Scene scene;
    auto* m = scene.CreateGameObject("Themes")->AddComponent<Orvane::ThemeManager>();
    const std::string tags[] = {"b1", "b2", "b3", "b4", "b5", "b6", "Empty", "WhiteSprite"};
    for (auto _ : state) {
        for (int i = 0; i < 144; ++i)
            benchmark::DoNotOptimize(m->GetBlockSpriteWithTag(tags[i % 8]));
    }
    engine::KeyValueStore::SetCurrent(nullptr);
}
BENCHMARK(BM_BoardSpriteLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
