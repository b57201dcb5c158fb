#pragma once
// Shared by the benchmark binaries; each binary is one .cpp that includes this once, so the
// counting operator new below is defined exactly once per binary.
#include <atomic>
#include <cstdlib>
#include <new>

#include "core/GameEngineOptions.h"
#include "platform/core/Engine.h"

namespace tw::bench {

// Heap allocations since start, so a benchmark can report how many its loop makes.
inline std::atomic<long> g_allocations{0};
inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// An engine for the game that writes nothing: preferences in memory, no log file, no log on the
// terminal.
inline EngineOptions QuietOptions() {
  EngineOptions o;
  ApplyGameEngineOptions(o);
  o.inMemoryPreferences = true;
  o.logToFile = false;
  o.echoLog = false;
  return o;
}

}  // namespace tw::bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  tw::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
