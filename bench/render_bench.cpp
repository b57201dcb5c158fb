// Drawing the shipped beach with SDL's software renderer, the path screenshots take with the
// dummy video driver: the cost of one drawn frame and its heap allocations. The ground picture
// spans the whole beach; drawing it must cost what the screen shows, not what the beach holds.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>

#include "app/SceneRenderer.h"
#include "bench/BenchSupport.h"
#include "content/Content.h"
#include "platform/core/Engine.h"

namespace {

using namespace tw;

void BM_SoftwareBeachDraw(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "tidewatch-render-bench";
  std::filesystem::remove_all(dataDir);
  EngineOptions options = bench::QuietOptions();
  options.dataDir = dataDir;
  Engine engine(options);
  content::InstallContent(engine, {});
  engine.scenes().LoadSceneNow(content::kGameSceneIndex);
  engine.Run(60);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    state.SkipWithError("no software renderer");
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  {
    app::SceneRenderer drawer(renderer);
    drawer.Draw(engine.scene());  // pictures and text are made once, at the first draw
    const long before = bench::Allocations();
    for (auto _ : state) drawer.Draw(engine.scene());
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_SoftwareBeachDraw)->Unit(benchmark::kMillisecond);

}  // namespace
