#include "platform/core/Compat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string_view>

namespace tw {
namespace {

// The web's stand-in for a float's std::from_chars accepts and refuses the same texts, reads as
// far and gives the same value as the library's own (compared here where the library has one).
TEST(CompatFloatFromChars, PortableMatchesTheLibrary) {
  const std::string_view cases[] = {"1.5", "-0.25", "1e3", "0", "-0", "3.40282347e38", "1.5abc", "12 ", ".5",
                                    "5.", "inf", "-inf", "nan", "+1", " 1", "\t1", "0x10", "-0x1p3", "", "-",
                                    "abc", "e5", "1e999", "-1e999", "1e-60"};
  for (std::string_view text : cases) {
    float expected = -7, got = -7;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto have = compat_detail::FloatFromCharsPortable(text.data(), text.data() + text.size(), got);
    EXPECT_EQ(have.ec, want.ec) << "'" << text << "'";
    if (want.ec != std::errc::invalid_argument) EXPECT_EQ(have.ptr - text.data(), want.ptr - text.data()) << "'" << text << "'";
    if (want.ec == std::errc()) {
      if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got)) << "'" << text << "'";
      else EXPECT_EQ(got, expected) << "'" << text << "'";
    }
  }
}

// A text longer than the stand-in's buffer is refused rather than cut short.
TEST(CompatFloatFromChars, RefusesWhatItCannotHold) {
  const std::string text(100, '1');
  float value = 0;
  EXPECT_EQ(compat_detail::FloatFromCharsPortable(text.data(), text.data() + text.size(), value).ec,
            std::errc::invalid_argument);
}

TEST(CompatBitCast, GivesTheBits) {
  static_assert(BitCast<uint32_t>(1.0f) == 0x3f800000u);
  EXPECT_EQ(BitCast<uint64_t>(-2.0), 0xc000000000000000ull);
}

}  // namespace
}  // namespace tw
