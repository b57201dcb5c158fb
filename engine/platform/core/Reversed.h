#pragma once
#include <iterator>
#include <utility>

namespace tw {

// A range walked back to front, for range-for: `for (auto& x : Reversed(list))`.
// std::views::reverse is not usable everywhere we build: clang 14 cannot compile it against
// GCC 12's library, and libc++ 13 does not have it. This holds a reference to the range, so the
// range must outlive the loop.
template <class Range>
class ReversedRange {
 public:
  explicit ReversedRange(Range& range) : range_(&range) {}

  auto begin() const { return std::make_reverse_iterator(std::end(*range_)); }
  auto end() const { return std::make_reverse_iterator(std::begin(*range_)); }
  bool empty() const { return std::begin(*range_) == std::end(*range_); }

 private:
  Range* range_;
};

template <class Range>
ReversedRange<Range> Reversed(Range& range) {
  return ReversedRange<Range>(range);
}
// A temporary would be gone before the loop reads it.
template <class Range>
void Reversed(Range&& range) = delete;

}  // namespace tw
