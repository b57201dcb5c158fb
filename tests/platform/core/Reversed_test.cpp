#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/Reversed.h"

namespace tw {
namespace {

// Back to front over the range itself (no copy): writes through it land in the range, and a
// const range gives const elements.
TEST(Reversed, WalksARangeBackToFrontInPlace) {
  std::vector<int> list{1, 2, 3};
  std::vector<int> seen;
  for (int& x : Reversed(list)) {
    seen.push_back(x);
    x *= 10;
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(list, (std::vector<int>{10, 20, 30}));

  const std::array<std::string, 2> names{"a", "b"};
  std::string joined;
  for (const std::string& n : Reversed(names)) joined += n;
  EXPECT_EQ(joined, "ba");

  const std::vector<int> none;
  EXPECT_TRUE(Reversed(none).empty());
  for ([[maybe_unused]] int x : Reversed(none)) ADD_FAILURE() << "an empty range has nothing to walk";
}

}  // namespace
}  // namespace tw
