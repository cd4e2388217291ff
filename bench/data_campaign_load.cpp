// Cost of reading the whole campaign: every level record through the strict reader, then the
// cross-record checks a start runs on it. Budget: under 50 ms for both.
#include "data/ContentCheck.h"
#include "data/SettingsLoader.h"
#include "platform/Resources.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Run from the repository root, or point ORVANE_CONTENT at the content folder.
void UseRepositoryContent() {
    const char* env = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(env ? env : "content");
}

void BM_CampaignParse(benchmark::State& state) {
    UseRepositoryContent();
    std::size_t levels = 0;
    for (auto _ : state) {
        const Orvane::LevelSO campaign = Orvane::SettingsLoader::LoadLevelSettings();
        levels = campaign.Levels.size();
        benchmark::DoNotOptimize(levels);
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_CampaignParse)->Unit(benchmark::kMillisecond);

void BM_CampaignParseAndCheck(benchmark::State& state) {
    UseRepositoryContent();
    std::size_t problems = 0;
    for (auto _ : state) {
        const auto found = Orvane::ContentCheck::RunOnContent();
        problems = found.size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CampaignParseAndCheck)->Unit(benchmark::kMillisecond);

}  // namespace
