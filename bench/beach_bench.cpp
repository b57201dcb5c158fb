// The whole game's frame on the shipped beach: the cost of one frame and how many heap
// allocations a running beach makes per frame (rare events such as a new swimmer allocate;
// the steady frame should not).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench/BenchSupport.h"
#include "content/Content.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {

using namespace tw;

void BM_BeachFrame(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "tidewatch-beach-bench";
  std::filesystem::remove_all(dataDir);
  EngineOptions options = bench::QuietOptions();
  options.dataDir = dataDir;
  Engine engine(options);
  content::InstallContent(engine, {});
  engine.scenes().LoadSceneNow(content::kGameSceneIndex);
  // The lifeguard swims in circles while the beach warms up: every holiday-maker has made a trip.
  Input& input = Input::Get();
  int frame = 0;
  auto drive = [&] {
    const float a = frame++ * 0.01f;
    input.SetPointer(true, {270.0f + 60.0f * std::cos(a), 300.0f + 60.0f * std::sin(a)});
  };
  input.SetPointer(true, {270, 300});
  for (int i = 0; i < 60 * 60; ++i) {
    drive();
    engine.Frame(1.0 / 60.0);
  }
  const long before = bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    drive();
    engine.Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / std::max(1L, frames));
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_BeachFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
