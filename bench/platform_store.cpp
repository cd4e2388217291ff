// Cost of the SQLite save store: a durable SetInt (committed and synced before it returns), a
// string write, and reads; the memory store as the floor.
#include "platform/KeyValueStore.h"
#include "platform/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A save folder on the same disk as a real one would be (ORVANE_BENCH_DIR overrides).
class BenchStore {
public:
    BenchStore() {
        const char* base = std::getenv("ORVANE_BENCH_DIR");
        std::string pattern =
            ((base ? fs::path(base) : fs::temp_directory_path()) / "orvane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_dir = pattern;
        auto result = engine::OpenSqliteStore(m_dir.string());
        store = std::move(result.store);
        error = result.error;
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    std::unique_ptr<engine::SqliteStore> store;
    std::string error;

private:
    fs::path m_dir;
};

void BM_SqliteSetIntDurable(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError(bench.error.c_str());
    int i = 0;
    for (auto _ : state) bench.store->SetInt("currentBalance", ++i);
    benchmark::DoNotOptimize(bench.store->GetInt("currentBalance"));
}
BENCHMARK(BM_SqliteSetIntDurable)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_SqliteSetStringDurable(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError(bench.error.c_str());
    const std::string progress(2000, 'x');  // about the size of a saved unfinished game
    for (auto _ : state) bench.store->SetString("gameProgress_Classic", progress);
}
BENCHMARK(BM_SqliteSetStringDurable)->Unit(benchmark::kMillisecond);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError(bench.error.c_str());
    for (int k = 0; k < 200; ++k) bench.store->SetInt("key" + std::to_string(k), k);
    const std::string key = "key117";
    for (auto _ : state) benchmark::DoNotOptimize(bench.store->GetInt(key));
}
BENCHMARK(BM_SqliteGetInt);

void BM_MemoryGetInt(benchmark::State& state) {
    engine::MemoryStore store;
    for (int k = 0; k < 200; ++k) store.SetInt("key" + std::to_string(k), k);
    const std::string key = "key117";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_MemoryGetInt);

}  // namespace
