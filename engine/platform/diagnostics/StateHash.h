#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/Compat.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace tw {

// A 64-bit fingerprint of a run's state (FNV-1a over the exact bits), so two runs can be compared
// frame by frame: any difference in a value that is added shows up. Floats are hashed by their
// bits, so a run that is only "nearly" the same is told apart. Allocates nothing.
class StateHash {
 public:
  static constexpr uint64_t kOffset = 14695981039346656037ull;
  static constexpr uint64_t kPrime = 1099511628211ull;

  uint64_t Value() const { return value_; }

  StateHash& Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value_ ^= p[i];
      value_ *= kPrime;
    }
    return *this;
  }
  template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T> StateHash& Add(T value) {
    const auto wide = static_cast<uint64_t>(value);
    return Bytes(&wide, sizeof wide);
  }
  StateHash& Add(float value) { return Add(BitCast<uint32_t>(value)); }
  StateHash& Add(double value) { return Add(BitCast<uint64_t>(value)); }
  StateHash& Add(Vec2 v) { return Add(v.x).Add(v.y); }
  StateHash& Add(Vec3 v) { return Add(v.x).Add(v.y).Add(v.z); }
  StateHash& Add(Quat q) { return Add(q.x).Add(q.y).Add(q.z).Add(q.w); }
  // The length first, so "ab"+"c" and "a"+"bc" differ.
  StateHash& Add(std::string_view text) {
    Add(text.size());
    return Bytes(text.data(), text.size());
  }

 private:
  uint64_t value_ = kOffset;
};

}  // namespace tw
