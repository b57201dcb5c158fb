/*
 * Times the physics world on one crowded, moving scene: a full step first, then downward rays,
 * long horizontal rays, sphere casts and overlap queries. Each benchmark builds its own Beach,
 * whose constructor fills the scene and runs the engine before the timed loop starts, so set-up
 * stays out of the figures. The step benchmark moves the walkers before each step, while the query
 * benchmarks leave them where they stand. Random origins are drawn inside the timed loops, so
 * their small cost is part of each query's time.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/GameLayers.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundHeightfield.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tw {
namespace {

using bench::QuietOptions;

// Gives trigger pairs a listener, so a step also pays for delivering the callbacks. The reported
// contact figure comes from the world, not from this tally.
class Counter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++contacts; }
  void OnTriggerStay(Collider&) override { ++contacts; }
  void OnTriggerExit(Collider&) override { ++contacts; }
  long contacts = 0;
};

// A beach of about a thousand colliders over 200 x 200 units: a terrain, 500 solid props,
// 100 trigger areas, 100 coins (triggers), 300 walking swimmers (trigger capsules, some with a
// body) that move every step.
struct Beach {
  // Declared first and so destroyed last: the walker and world pointers below refer to objects
  // inside this engine's scene.
  Engine engine{QuietOptions()};
  std::vector<Transform*> walkers;
  // Runs parallel to walkers: entry i is the direction of walker i, so both vectors must grow
  // together.
  std::vector<Vec3> headings;
  PhysicsWorld* world = nullptr;

  Beach() {
    Scene& scene = engine.scene();
    Random& rnd = engine.random();
    GameObject& g = scene.CreateObject("ground");
    auto& field = g.AddComponent<GroundHeightfield>();
    field.origin = {-100, 0, -100};
    field.cellSize = 2;
    std::vector<float> h;
    // The 101 samples at spacing 2 span 200 units, from -100 to 100. Index i varies fastest and
    // slopes the ground from 1.5 through 0 at i = 50 to -1.5, with a ripple of up to 0.2 along j.
    for (int j = 0; j <= 100; ++j)
      for (int i = 0; i <= 100; ++i) h.push_back(1.5f - i * 0.03f + std::sin(j * 0.3f) * 0.2f);
    field.SetHeights(101, 101, std::move(h));
    auto spot = [&] { return Vec3{rnd.Range(-95.0f, 95.0f), rnd.Range(-1.0f, 1.0f), rnd.Range(-95.0f, 95.0f)}; };
    for (int i = 0; i < 500; ++i) {
      GameObject& o = scene.CreateObject("prop");
      o.SetLayer(Layers::Obstacle);
      o.transform().SetPosition(spot());
      if (i % 2) {
        o.AddComponent<BoxCollider>(Vec3{rnd.Range(0.5f, 4.0f), 2, rnd.Range(0.5f, 4.0f)});
      } else {
        o.AddComponent<SphereCollider>(rnd.Range(0.3f, 1.5f));
      }
    }
    for (int i = 0; i < 100; ++i) {
      GameObject& o = scene.CreateObject("area");
      o.transform().SetPosition(spot());
      o.AddComponent<BoxCollider>(Vec3{4, 2, 4}).isTrigger = true;
      o.AddComponent<Counter>();
    }
    for (int i = 0; i < 100; ++i) {
      GameObject& o = scene.CreateObject("coin");
      o.SetLayer(Layers::MoneyCollider);
      o.transform().SetPosition(spot());
      o.AddComponent<SphereCollider>(0.3f).isTrigger = true;
    }
    for (int i = 0; i < 300; ++i) {
      GameObject& o = scene.CreateObject("swimmer");
      o.SetLayer(Layers::NPC);
      o.transform().SetPosition(spot());
      o.AddComponent<CapsuleCollider>(0.4f, 1.8f, 1).isTrigger = true;
      o.AddComponent<Counter>();
      // Every sixth swimmer, 50 of 300, also gets a solid sphere and a body. That brings the scene
      // to 1,050 colliders besides the ground.
      if (i % 6 == 0) {
        o.AddComponent<SphereCollider>(0.4f);
        o.AddComponent<Rigidbody>();
      }
      walkers.push_back(&o.transform());
      float a = rnd.Range(0.0f, 6.2831f);
      headings.push_back({std::cos(a), 0, std::sin(a)});
    }
    world = &scene.System<PhysicsWorld>();
    engine.Run(10, 50);  // starts everything and warms the grid up
  }

  void MoveWalkers() {
    for (size_t i = 0; i < walkers.size(); ++i) {
      Vec3 p = walkers[i]->Position() + headings[i] * 0.1f;
      // A walker about to leave the 95-unit square turns round and skips this move. From x = 94.95
      // heading along +x, 95.05 is refused, and the next call takes it to 94.85.
      if (std::fabs(p.x) > 95 || std::fabs(p.z) > 95) {
        headings[i] = -headings[i];
        continue;
      }
      walkers[i]->SetPosition(p);
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Beach beach;
  for (int i = 0; i < 200; ++i) {  // every walker has crossed a few cells once
    beach.MoveWalkers();
    beach.world->FixedStep(0.02f);
  }
  // Read after the warm-up steps, so allocations from building the scene and from those steps are
  // not charged to the measured ones.
  long before = bench::Allocations();
  for (auto _ : state) {
    beach.MoveWalkers();
    beach.world->FixedStep(0.02f);
  }
  state.counters["colliders"] = beach.world->ColliderCount();
  state.counters["contacts"] = beach.world->ContactCount();
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownOntoGround(benchmark::State& state) {
  Beach beach;
  Random& rnd = beach.engine.random();
  RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    Vec3 o{rnd.Range(-90.0f, 90.0f), 12, rnd.Range(-90.0f, 90.0f)};
    // From height 12 a ray of length 20 reaches -8, well below the lowest ground sample of about
    // -1.7.
    hits += Physics::Raycast(o, Vec3::Down(), 20, 1 << Layers::Ground, &hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / state.iterations();
}
BENCHMARK(BM_RaycastDownOntoGround);

void BM_RaycastAcrossTheBeach(benchmark::State& state) {
  Beach beach;
  Random& rnd = beach.engine.random();
  RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    float a = rnd.Range(0.0f, 6.2831f);
    hits += Physics::Raycast({rnd.Range(-90.0f, 90.0f), 0.5f, rnd.Range(-90.0f, 90.0f)}, {std::cos(a), 0, std::sin(a)},
                             Physics::Infinity, 1 << Layers::Obstacle, &hit);
  }
  // Uses the sum, so the compiler cannot drop the queries as dead code.
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAcrossTheBeach);

void BM_SphereCast(benchmark::State& state) {
  Beach beach;
  Random& rnd = beach.engine.random();
  RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    float a = rnd.Range(0.0f, 6.2831f);
    hits += Physics::SphereCast({rnd.Range(-90.0f, 90.0f), 0.5f, rnd.Range(-90.0f, 90.0f)}, 1.0f,
                                {std::cos(a), 0, std::sin(a)}, 30, Physics::AllLayers, &hit);
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_SphereCast);

void BM_OverlapSphere(benchmark::State& state) {
  Beach beach;
  Random& rnd = beach.engine.random();
  std::vector<Collider*> found;
  // Reserved before the allocation count is read, so this buffer's first growth is not counted.
  found.reserve(256);
  long total = 0;
  long before = bench::Allocations();
  for (auto _ : state) {
    total +=
        Physics::OverlapSphere({rnd.Range(-90.0f, 90.0f), 0, rnd.Range(-90.0f, 90.0f)},
                               static_cast<float>(state.range(0)), LayerMask::GetMask({"MoneyCollider", "NPC"}), found);
  }
  state.counters["found_per_query"] = static_cast<double>(total) / state.iterations();
  state.counters["allocs_per_query"] = static_cast<double>(bench::Allocations() - before) / state.iterations();
}
// The argument is the query radius. Going from 3 to 20 covers about 44 times the area.
BENCHMARK(BM_OverlapSphere)->Arg(3)->Arg(20);

}  // namespace
}  // namespace tw
