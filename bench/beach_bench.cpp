// The whole game's frame on the beach, at the shipped population and on the stress beach, and
// the headless host's speed.
//
// BM_PopulationFrame/N: one frame with N holiday-makers (14: the shipped beach; more: the first N
// of assets/scenes/stress_beach.json, which keeps the shipped mix of sand and sea). Counters:
// frame_us, the navigation crowd's own step in the same frames (crowd_us), their ratio
// (frame_per_crowd) and the heap allocations per frame (allocs_per_frame). The beach runs a
// minute of game time first, with the lifeguard swimming in circles, so every holiday-maker has
// made a trip and the drowning schedulers have reached their cap.
//
// BM_HeadlessRun: what `tidewatch --headless --autopilot --seconds 600` does after loading the
// beach: the input driver with the autopilot, the run summary and 36000 frames. realtime_factor is game seconds per
// wall second of those frames; load_ms is the beach's load before them.
//
// BM_TapOnTheBeach/0 and /1: a hit test that hits nothing, and gathering the interface to draw it.
//
// BM_HeadlessFrameTimes: the same run, each frame timed as the headless host times it: the
// median, 99th percentile and worst frame after the first second (frame_us_p50, frame_us_p99,
// frame_us_max), the navigation crowd's own mean step (crowd_us), the mean frame against it
// (frame_per_crowd) and the goals' two ratios (p99_per_p50, max_per_p50). Goals: frame_per_crowd
// at most 2, p99_per_p50 at most 2, max_per_p50 at most 50.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/FrameTimes.h"
#include "app/InputDriver.h"
#include "app/RunSummary.h"
#include "buildings/MapManager.h"
#include "bench/BenchSupport.h"
#include "content/Content.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiHitTest.h"

namespace {

using namespace tw;
using Clock = std::chrono::steady_clock;

constexpr int kShippedPopulation = 14;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A data folder of its own, emptied before and after.
struct ScratchDir {
  explicit ScratchDir(const std::string& name) : path(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  // The benchmarks' quiet engine options, saving into this folder.
  EngineOptions Options() const {
    EngineOptions options = bench::QuietOptions();
    options.dataDir = path;
    return options;
  }
  std::filesystem::path path;
};

// The game installed and its beach loaded.
void LoadBeach(Engine& engine, const content::ContentOptions& contentOptions = {}) {
  content::InstallContent(engine, contentOptions);
  engine.scenes().LoadSceneNow(content::kGameSceneIndex);
}

// The stress beach cut to its first `population` holiday-makers; empty for the shipped beach.
std::filesystem::path BeachWith(int population, const std::filesystem::path& folder) {
  if (population == kShippedPopulation) return {};
  const auto source = content::DefaultAssetsDir() / "scenes" / "stress_beach.json";
  nlohmann::json beach = nlohmann::json::parse(std::ifstream(source));
  auto& npcs = beach["npcs"];
  if (static_cast<int>(npcs.size()) > population) npcs.erase(npcs.begin() + population, npcs.end());
  const auto path = folder / "beach.json";
  std::ofstream(path) << beach.dump();
  return path;
}

void BM_PopulationFrame(benchmark::State& state) {
  const int population = static_cast<int>(state.range(0));
  ScratchDir dir("tidewatch-population-bench");
  Engine engine(dir.Options());
  content::ContentOptions contentOptions;
  contentOptions.beachLayout = BeachWith(population, dir.path);
  LoadBeach(engine, contentOptions);
  Input& input = Input::Get();
  int frame = 0;
  auto drive = [&] {
    const float a = frame++ * 0.01f;
    input.SetPointer(true, {270.0f + 60.0f * std::cos(a), 300.0f + 60.0f * std::sin(a)});
  };
  for (int i = 0; i < 60 * 60; ++i) {
    drive();
    engine.Frame(1.0 / 60.0);
  }
  NavMeshWorld* navigation = engine.scene().FindSystem<NavMeshWorld>();
  if (!navigation) {
    state.SkipWithError("the beach has no navigation");
    return;
  }
  navigation->SetCrowdTiming(true);
  const double crowdBefore = navigation->CrowdSeconds();
  const long allocationsBefore = bench::Allocations();
  long frames = 0;
  double wall = 0;
  for (auto _ : state) {
    drive();
    const auto start = Clock::now();
    engine.Frame(1.0 / 60.0);
    wall += Seconds(start);
    ++frames;
  }
  // Read before the counters below, which allocate.
  const long allocations = bench::Allocations() - allocationsBefore;
  const double crowdSeconds = navigation->CrowdSeconds() - crowdBefore;
  const double n = static_cast<double>(std::max(1L, frames));
  const double frameUs = wall / n * 1e6;
  const double crowdUs = crowdSeconds / n * 1e6;
  state.counters["walking_agents"] = navigation->AgentCount();
  if (auto* physics = engine.scene().FindSystem<PhysicsWorld>()) state.counters["colliders"] = physics->ColliderCount();
  state.counters["frame_us"] = frameUs;
  state.counters["crowd_us"] = crowdUs;
  state.counters["frame_per_crowd"] = crowdUs > 0 ? frameUs / crowdUs : 0.0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}
// A fixed number of frames each, so the beach is built and warmed up once per population.
BENCHMARK(BM_PopulationFrame)->Arg(14)->Iterations(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopulationFrame)->Arg(100)->Iterations(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopulationFrame)->Arg(400)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopulationFrame)->Arg(1000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_HeadlessRun(benchmark::State& state) {
  constexpr double kGameSeconds = 600;
  double loadSeconds = 0, runSeconds = 0;
  long runs = 0;
  for (auto _ : state) {
    ScratchDir dir("tidewatch-headless-bench");
    Engine engine(dir.Options());
    content::InstallContent(engine, {});
    const auto load = Clock::now();
    engine.scenes().LoadSceneNow(content::kGameSceneIndex);
    loadSeconds += Seconds(load);
    const auto run = Clock::now();
    app::InputDriver driver(engine);
    driver.UseAutopilot();
    app::RunSummary summary(engine);
    for (int i = 0; i < static_cast<int>(kGameSeconds * 60); ++i) engine.Frame(1.0 / 60.0);
    engine.Quit();
    runSeconds += Seconds(run);
    benchmark::DoNotOptimize(summary.GetCounts().tripsToSea);
    ++runs;
  }
  state.counters["realtime_factor"] = runSeconds > 0 ? kGameSeconds * runs / runSeconds : 0.0;
  state.counters["load_ms"] = loadSeconds / std::max(1L, runs) * 1e3;
}
BENCHMARK(BM_HeadlessRun)->Iterations(3)->Unit(benchmark::kMillisecond);

// BM_TapOnTheBeach: what a tap costs the interface after two minutes of the autopilot's play (the
// tutorial done, badges and indicators up): a hit test where nothing of the interface lies (the
// whole interface walked from the top), and gathering it all to draw it.
void BM_TapOnTheBeach(benchmark::State& state) {
  ScratchDir dir("tidewatch-tap-bench");
  Engine engine(dir.Options());
  LoadBeach(engine);
  {
    app::InputDriver driver(engine);
    driver.UseAutopilot();
    for (int i = 0; i < 120 * 60; ++i) engine.Frame(1.0 / 60.0);
  }
  const Vec2 nowhere{-50, -50};  // off the screen: every element is tried
  std::vector<UiDrawItem> items;
  items.reserve(1024);
  const bool draw = state.range(0) == 1;
  for (auto _ : state) {
    if (draw) {
      CollectUiDrawList(engine.scene(), items);
      benchmark::DoNotOptimize(items.size());
    } else {
      benchmark::DoNotOptimize(UiHitTest::IsOverUi(engine.scene(), nowhere));
    }
  }
  CollectUiDrawList(engine.scene(), items);
  state.counters["elements"] = static_cast<double>(items.size());
  state.SetLabel(draw ? "gather to draw" : "hit test, nothing hit");
}
BENCHMARK(BM_TapOnTheBeach)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole game with the autopilot, ten minutes: the frame times a player feels, and the frame
// against the crowd's own share of it, over the run and while only the first area is open (the
// beach as it ships, before the autopilot's play opens the next and more swimmers come).
void BM_HeadlessFrameTimes(benchmark::State& state) {
  constexpr int kFrames = 600 * 60;
  app::FrameTimes times;
  double frameSeconds = 0, crowdSeconds = 0, firstAreaFrameSeconds = 0, firstAreaCrowdSeconds = 0;
  long frames = 0, firstAreaFrames = 0;
  for (auto _ : state) {
    ScratchDir dir("tidewatch-frame-times-bench");
    EngineOptions options = dir.Options();
    // The real store and save files, as the host keeps them: their writes are part of the frames.
    options.inMemoryPreferences = false;
    Engine engine(options);
    engine.Service<DataFolder>().WriteInBackground(true);
    LoadBeach(engine);
    app::InputDriver driver(engine);
    driver.UseAutopilot();
    app::RunSummary summary(engine);
    NavMeshWorld* navigation = engine.scene().FindSystem<NavMeshWorld>();
    if (navigation) navigation->SetCrowdTiming(true);
    for (int i = 0; i < kFrames; ++i) {
      const double runSeconds = engine.time().UnscaledTime();
      const double crowdBefore = navigation ? navigation->CrowdSeconds() : 0;
      const app::FrameTimes::Span frame;
      engine.Frame(1.0 / 60.0);
      const double micros = frame.Micros();
      times.Add(runSeconds, micros);
      if (runSeconds >= app::FrameTimes::kSkipSeconds) {
        const double crowd = navigation ? navigation->CrowdSeconds() - crowdBefore : 0;
        frameSeconds += micros * 1e-6;
        crowdSeconds += crowd;
        ++frames;
        if (const MapManager* map = MapManager::Instance(); map && map->LastOpenZone() == 0) {
          firstAreaFrameSeconds += micros * 1e-6;
          firstAreaCrowdSeconds += crowd;
          ++firstAreaFrames;
        }
      }
    }
    engine.Quit();
  }
  const double n = static_cast<double>(std::max(1L, frames));
  const double p50 = times.P50();
  state.counters["frame_us_p50"] = p50;
  state.counters["frame_us_p99"] = times.P99();
  state.counters["frame_us_max"] = times.Max();
  state.counters["frame_us_mean"] = frameSeconds / n * 1e6;
  state.counters["crowd_us"] = crowdSeconds / n * 1e6;
  state.counters["frame_per_crowd"] = crowdSeconds > 0 ? frameSeconds / crowdSeconds : 0.0;
  state.counters["first_area_s"] = static_cast<double>(firstAreaFrames) / 60.0 / static_cast<double>(state.iterations());
  state.counters["first_area_frame_us"] = firstAreaFrames > 0 ? firstAreaFrameSeconds / firstAreaFrames * 1e6 : 0.0;
  state.counters["first_area_crowd_us"] = firstAreaFrames > 0 ? firstAreaCrowdSeconds / firstAreaFrames * 1e6 : 0.0;
  state.counters["first_area_frame_per_crowd"] =
      firstAreaCrowdSeconds > 0 ? firstAreaFrameSeconds / firstAreaCrowdSeconds : 0.0;
  state.counters["p99_per_p50"] = p50 > 0 ? times.P99() / p50 : 0.0;
  state.counters["max_per_p50"] = p50 > 0 ? times.Max() / p50 : 0.0;
}
// A slow frame is also what the machine did meanwhile: the median of five runs, with its spread.
BENCHMARK(BM_HeadlessFrameTimes)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
