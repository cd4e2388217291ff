// Cost of the player's durable economy changes on the SQLite save store: a coin change, a life
// spent (three keys in one transaction) and a purchase (coins and goods in one transaction).
// Each is on disk when the call returns (synchronous=FULL); the target is under 1 ms.
#include "economy/CurrencyManager.h"
#include "economy/HealthController.h"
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
class EconomyBenchStore {
public:
    EconomyBenchStore() {
        const char* base = std::getenv("ORVANE_BENCH_DIR");
        std::string pattern = ((base ? fs::path(base) : fs::temp_directory_path()) /
                               "orvane-economy-bench-XXXXXX")
                                  .string();
        if (::mkdtemp(pattern.data())) m_dir = pattern;
        auto result = engine::OpenSqliteStore(m_dir.string());
        store = std::move(result.store);
        if (store) engine::KeyValueStore::SetCurrent(store.get());
    }
    ~EconomyBenchStore() {
        engine::KeyValueStore::SetCurrent(nullptr);
        store.reset();
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    std::unique_ptr<engine::SqliteStore> store;

private:
    fs::path m_dir;
};

void BM_CoinChange(benchmark::State& state) {
    EconomyBenchStore bench;
    if (!bench.store) return state.SkipWithError("no store");
    Orvane::CurrencyManager currency;
    currency.Initialise();
    for (auto _ : state) {
        currency.AddCoins(5);
        benchmark::DoNotOptimize(currency.DeductCoins(5));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_CoinChange)->Unit(benchmark::kMicrosecond);

void BM_LifeSpent(benchmark::State& state) {
    EconomyBenchStore bench;
    if (!bench.store) return state.SkipWithError("no store");
    Orvane::HealthController health;
    for (auto _ : state) {
        health.currentEnergy = 3;
        health.Save();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LifeSpent)->Unit(benchmark::kMicrosecond);

void BM_PurchaseInOneTransaction(benchmark::State& state) {
    EconomyBenchStore bench;
    if (!bench.store) return state.SkipWithError("no store");
    engine::PlayerPrefs::SetInt(Orvane::CurrencyManager::kBalanceKey, 100'000'000);
    Orvane::CurrencyManager currency;
    currency.Initialise();
    int unlocked = 0;
    for (auto _ : state) {
        currency.Purchase(1, [&] { engine::PlayerPrefs::SetInt("ThemeUnlockStatus_Bench", ++unlocked); });
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PurchaseInOneTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace
