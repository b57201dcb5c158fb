#pragma once
#include <cstddef>
#include <string_view>

namespace tw::detail {

// How many times the pattern letter at `i` repeats from there ("yyyy" is a run of four): the
// date and the duration formats both read their patterns by runs.
inline int PatternRunLength(std::string_view p, size_t i) {
  size_t j = i;
  while (j < p.size() && p[j] == p[i]) ++j;
  return static_cast<int>(j - i);
}

}  // namespace tw::detail
