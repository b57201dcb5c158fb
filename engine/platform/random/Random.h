#pragma once
#include <cstdint>
#include <random>

#include "platform/math/Vec.h"

namespace tw {

class StateHash;

// The run's one random engine. The same seed gives the same numbers on every machine:
// the ranges are computed here, not by the standard library's distributions.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  static Random& Get();

  void Seed(uint64_t seed) {
    seed_ = seed;
    engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
  }
  uint64_t SeedValue() const { return seed_; }

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max] (either order).
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }
  // A uniformly distributed point inside the unit disc.
  Vec2 InsideUnitCircle();

  // The engine's whole state, for a run's fingerprint: the next 624 outputs of a copy, which
  // determine the generator's state exactly. The run's own sequence is not touched.
  void HashState(StateHash& hash) const;

 private:
  uint64_t seed_ = 1;
  std::mt19937 engine_;
};

}  // namespace tw
