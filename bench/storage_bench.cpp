// What the preference store's end-of-frame commit costs: the frames that change a key (a coin
// collected or paid into a site) pay it, so it sits among the slowest frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchSupport.h"
#include "platform/storage/SqlitePreferenceStore.h"

namespace {

using namespace tw;

// One key set, as a coin does, then the frame's commit; the store is filled as after a session.
void BM_PreferenceCommit(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("tidewatch-store-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    auto store = SqlitePreferenceStore::Open(dir / "preferences.sqlite");
    if (!store) {
      state.SkipWithError("the store did not open");
      return;
    }
    for (int i = 0; i < 120; ++i) store->SetInt(std::string("Key").append(std::to_string(i)), i);
    store->Checkpoint();
    int money = 0;
    const long allocationsBefore = bench::Allocations();
    for (auto _ : state) {
      store->SetInt("CurrentMoney", ++money);
      benchmark::DoNotOptimize(store->Commit());
    }
    state.counters["allocs_per_commit"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
