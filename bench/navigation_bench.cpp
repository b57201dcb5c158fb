// Navigation costs: building the island's mesh and one crowd step for many walkers.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/random/Random.h"

#include "bench/BenchSupport.h"

namespace {

using namespace tw;

// A round island of sand on a sloping sea floor, 250 x 250 units sampled every unit.
NavMeshBuildInput Island() {
  NavMeshBuildInput input;
  NavMeshHeightGrid& g = input.heightGrid;
  // 251 samples one unit apart span 250 units, which puts the centre at 125.
  g.countX = g.countZ = 251;
  g.spacing = 1.0f;
  g.heights.resize(size_t(g.countX) * size_t(g.countZ));
  for (int z = 0; z < g.countZ; ++z) {
    for (int x = 0; x < g.countX; ++x) {
      const float r = std::hypot(x - 125.0f, z - 125.0f);
      float h;
      if (r < 70) {
        // Falls from 2.0 at the centre to 0.5 at radius 70, where the next slope takes over
        // without a step.
        h = 2.0f - r / 70.0f * 1.5f;
      } else if (r < 100) {
        // Goes from 0.5 down to -3.0 at radius 100, meeting the flat floor; at radius 85 it is
        // -1.25.
        h = 0.5f - (r - 70) / 30.0f * 3.5f;
      } else {
        h = -3.0f;
      }
      // Rows run along x, one after another in z.
      g.heights[size_t(z) * size_t(g.countX) + size_t(x)] = h;
    }
  }
  return input;
}

// Unlike the shared version in BenchSupport.h, this one doesn't apply the game's engine options.
EngineOptions QuietOptions() {
  EngineOptions o;
  o.logToFile = false;
  o.echoLog = false;
  o.inMemoryPreferences = true;
  return o;
}

void BM_BuildIsland(benchmark::State& state) {
  Engine engine(QuietOptions());
  const NavMeshBuildInput input = Island();
  auto& world = engine.scene().System<NavMeshWorld>();
  for (auto _ : state) benchmark::DoNotOptimize(world.Build(input));
  state.counters["tiles"] = world.TileCount();
  state.counters["polys"] = world.PolygonCount();
}
BENCHMARK(BM_BuildIsland)->Unit(benchmark::kMillisecond);

// Draws again until a point lies near the mesh, so a mesh must be built first or the loop never
// ends.
Vec3 RandomPoint(Random& random) {
  for (;;) {
    Vec3 p{random.Range(10.0f, 240.0f), 0, random.Range(10.0f, 240.0f)};
    NavMeshHit hit;
    if (NavMesh::SamplePosition(p + Vec3{0, 1, 0}, 5.0f, hit)) return hit.position;
  }
}

void BM_CrowdUpdate(benchmark::State& state) {
  Engine engine(QuietOptions());
  auto& world = engine.scene().System<NavMeshWorld>();
  world.Build(Island());
  // The fixed seed repeats the same sequence of random numbers in each run.
  Random random(7);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = engine.scene().CreateObject("walker");
    o.transform().SetPosition(RandomPoint(random));
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.SetAvoidancePriority(i);
    agent.SetDestination(RandomPoint(random));
    agents.push_back(&agent);
  }
  size_t next = 0;
  const long allocationsBefore = tw::bench::Allocations();
  for (auto _ : state) {
    // Steps the navigation world directly, leaving the rest of the engine's frame out of the
    // timing.
    world.PostUpdate(1.0f / 60.0f);
    // One walker a frame picks a new goal, as the beach's walkers do now and then.
    NavMeshAgent* a = agents[next++ % agents.size()];
    // Walkers are checked in turn, so with 1000 of them each is looked at once every 1000 steps.
    if (a->RemainingDistance() < 1.0f) a->SetDestination(RandomPoint(random));
  }
  state.counters["agents"] = world.AgentCount();
  // A total over all iterations, including those made while picking goals, not a figure per step.
  state.counters["allocs"] = static_cast<double>(tw::bench::Allocations() - allocationsBefore);
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
