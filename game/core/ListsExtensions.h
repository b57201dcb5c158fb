#pragma once
#include <stdexcept>
#include <vector>

#include "platform/random/Random.h"

namespace tw {

// A uniformly chosen element of a list, from the run's seeded random engine.
class ListsExtensions {
 public:
  // Throws std::out_of_range("List is empty") for an empty list.
  template <class T, class A>
  static T& GetRandom(std::vector<T, A>& list) {
    return list[Index(list.size())];
  }
  template <class T, class A>
  static const T& GetRandom(const std::vector<T, A>& list) {
    return list[Index(list.size())];
  }

 private:
  static size_t Index(size_t count) {
    if (count == 0) throw std::out_of_range("List is empty");
    return static_cast<size_t>(Random::Get().Range(0, static_cast<int>(count)));
  }
};

}  // namespace tw
