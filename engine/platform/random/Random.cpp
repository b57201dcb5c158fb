/*
 * Draws integers, floats and disc points from a single mt19937. Each draw advances that engine, so
 * adding, dropping or reordering calls changes the later results of a seeded run.
 */
#include "platform/random/Random.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/diagnostics/StateHash.h"

namespace tw {

Random& Random::Get() { return Engine::Current().random(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps the pick unbiased.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  // With a span of 10, limit is 4294967290: the six highest outputs are drawn again, as they would
  // favour remainders 0 to 5.
  do {
    r = engine_();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float max) {
  double u = engine_() / 4294967295.0;  // [0, 1]
  return static_cast<float>(min + (max - min) * u);
}

Vec2 Random::InsideUnitCircle() {
  float angle = Range(0.0f, 2.0f * Mathf::PI);
  // Area grows with the radius squared, so without the root the points would crowd the centre.
  float radius = std::sqrt(Range(0.0f, 1.0f));
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::HashState(StateHash& hash) const {
  std::mt19937 copy = engine_;
  for (size_t i = 0; i < std::mt19937::state_size; ++i) hash.Add(copy());
}

}  // namespace tw
