// Settings writes, each committed to the store on disk, and reads from its memory.
// Goal: a write under 100 microseconds.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/services/UserDefault.h"
#include "tests/support/TempStore.h"

namespace {

class SettingsStore {
public:
    SettingsStore() {
        // About as many keys as the game keeps.
        for (int i = 0; i < 90; ++i) store()->setStringForKey("key" + std::to_string(i), std::to_string(i * 7));
    }
    static engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }

private:
    testsupport::TempStore store_{"settings-bench"};
};

// A changed value each time, so every iteration really writes.
void BM_SettingsWrite(benchmark::State& state) {
    SettingsStore settings;
    long coins = 0;
    for (auto _ : state) SettingsStore::store()->setStringForKey("coins", std::to_string(++coins));
    state.SetLabel("goal < 100 us per write");
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

// What a game over costs the store: 30 keys (the game's figures, its kill counts,
// the achievements and the offline counters), each with a new value, then a flush;
// each key committed as it is set, or all of them in one batch.
void gameOverWrites(benchmark::State& state, bool batch) {
    SettingsStore settings;
    std::vector<std::string> keys;
    for (int i = 0; i < 30; ++i) keys.push_back("gameOverKey" + std::to_string(i));
    long n = 0;
    for (auto _ : state) {
        ++n;
        if (batch) SettingsStore::store()->beginBatch();
        for (const std::string& key : keys) SettingsStore::store()->setStringForKey(key, std::to_string(n));
        SettingsStore::store()->flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()));
}

void BM_SettingsGameOverThirtyKeysEachCommitted(benchmark::State& state) { gameOverWrites(state, false); }
BENCHMARK(BM_SettingsGameOverThirtyKeysEachCommitted)->Unit(benchmark::kMicrosecond);

void BM_SettingsGameOverThirtyKeysInOneBatch(benchmark::State& state) { gameOverWrites(state, true); }
BENCHMARK(BM_SettingsGameOverThirtyKeysInOneBatch)->Unit(benchmark::kMicrosecond);

void BM_SettingsRead(benchmark::State& state) {
    SettingsStore settings;
    for (auto _ : state) benchmark::DoNotOptimize(SettingsStore::store()->getStringForKey("key42"));
}
BENCHMARK(BM_SettingsRead);

}  // namespace
