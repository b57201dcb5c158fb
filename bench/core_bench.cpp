/*
 * Times three engine basics: raising an event to many subscribers, resuming waiting sequences each
 * frame, and instantiating objects from a template. The last two build their engine before the
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "platform/core/Engine.h"

namespace tw {
namespace {

using bench::QuietOptions;

void BM_EventDelivery(benchmark::State& state) {
  Event<int> e;
  std::vector<Subscription> subs;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i) subs.push_back(e.Subscribe([&sum](int v) { sum += v; }));
  for (auto _ : state) e.Raise(1);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventDelivery)->Arg(1)->Arg(16)->Arg(256);

class Idle : public Component {};

// Never finishes, and writes through the reference on each resumption, so the counter must outlive
// the frames that run it.
Sequence Ticker(int& ticks) {
  for (;;) {
    co_await NextFrame();
    ++ticks;
  }
}

void BM_SequenceResumption(benchmark::State& state) {
  Engine engine(QuietOptions());
  auto& owner = engine.scene().CreateObject("owner").AddComponent<Idle>();
  int ticks = 0;
  for (int i = 0; i < state.range(0); ++i) owner.StartSequence(Ticker(ticks));
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  // Counts the resumptions that really happened, not an assumed number per frame.
  state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_SequenceResumption)->Arg(100)->Arg(1000);

void BM_ObjectCreation(benchmark::State& state) {
  Engine engine(QuietOptions());
  // Each instantiation makes a parent and a child, so the 100 items per iteration stand for 200
  // objects.
  ObjectTemplate tmpl{"thing", [](GameObject& o) {
                        o.AddComponent<Idle>();
                        o.scene().CreateObject("child", &o).AddComponent<Idle>();
                      }};
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) engine.scene().Instantiate(tmpl, {float(i), 0, 0});
    // Clearing up is left out of the timing.
    state.PauseTiming();
    for (auto& o : engine.scene().Objects()) engine.scene().Destroy(*o);
    engine.Frame(1.0 / 60.0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ObjectCreation);

}  // namespace
}  // namespace tw
