#pragma once
#include <array>
#include <span>
#include <stdexcept>

#include "platform/random/Random.h"

namespace tw {

// A uniformly chosen element of an array, from the run's seeded random engine.
class ArraysExtensions {
 public:
  // Throws std::out_of_range("Array is empty") for an empty array.
  template <class T>
  static T& GetRandom(std::span<T> array) {
    if (array.empty()) throw std::out_of_range("Array is empty");
    return array[static_cast<size_t>(Random::Get().Range(0, static_cast<int>(array.size())))];
  }
  template <class T, size_t N>
  static T& GetRandom(std::array<T, N>& array) {
    return GetRandom(std::span<T>(array));
  }
  template <class T, size_t N>
  static const T& GetRandom(const std::array<T, N>& array) {
    return GetRandom(std::span<const T>(array));
  }
  template <class T, size_t N>
  static T& GetRandom(T (&array)[N]) {
    return GetRandom(std::span<T>(array));
  }
};

}  // namespace tw
