#pragma once
#include <cstdint>
#include <cstdio>

namespace tw {
class Engine;
}

namespace tw::app {

// Watches a headless run and prints what happened on the beach.
class RunSummary {
 public:
  explicit RunSummary(Engine& engine);
  void Print(std::FILE* out, uint64_t seed) const;

 private:
  Engine& engine_;
};

}  // namespace tw::app
