// Sending an analytics event on the game thread: building the line, keeping it for the state
// and the crash report, batching it for the frame's write (target: under 20 us).
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/AnalyticsManager.h"
#include "services/EventLogFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void BM_SendLevelEvent(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "orvane_bench_analytics";
    std::filesystem::create_directories(dir);
    engine::Scene scene("LimitedMoves");
    auto* analytics = scene.CreateGameObject("Services")->AddComponent<::AnalyticsManager>();
    analytics->SetAdapter(std::make_unique<Orvane::EventLogFile>(dir.string()));
    scene.Step(1.0 / 60);
    int n = 0;
    for (auto _ : state) {
        analytics->LevelEvent(12, true, "Win", {14, 2, 35.5f, 3});
        // One frame's write per 8 events, as a busy frame would batch them.
        if (++n % 8 == 0) analytics->adapter()->Flush();
    }
    analytics->adapter()->Flush();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SendLevelEvent);

}  // namespace
