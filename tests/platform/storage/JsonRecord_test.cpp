/*
 * Checks that structs declared with TW_RECORD survive the trip to JSON text and back, and that
 * text which does not match a record is refused as a whole. ToJsonText and TryToJsonText write a
 * record; FromJsonText reads one and answers with an optional, empty on refusal. SiteList with its
 * SiteState elements covers nesting, defaults and malformed input, while Numbers covers the limits
 * of numeric fields. The tests share these types but no data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <string>
#include <vector>

#include "platform/storage/JsonRecord.h"

namespace tw {
namespace {

struct SiteState {
  std::string id;
  int progress = 0;
  bool built = false;
  int64_t startedTicks = 0;
};
TW_RECORD(SiteState, id, progress, built, startedTicks)

struct SiteList {
  // The defaults of version and share are not zero, so a test can tell a field that kept its
  // default from one that was merely zeroed.
  int version = 3;
  std::vector<SiteState> sites;
  float share = 0.5f;
};
TW_RECORD(SiteList, version, sites, share)

TEST(JsonRecordTest, RoundTripsNestedRecordsAsCompactText) {
  SiteList list;
  list.version = 4;
  // The tick count is far above 2147483647, so it survives only if it is carried as 64 bits in
  // both directions.
  list.sites = {{"bar_1", 120, false, 0}, {"tower", 0, true, 639334944000000000}};
  // A quarter has an exact binary form, so the printed 0.25 and the equality check after reading
  // need no tolerance.
  list.share = 0.25f;
  std::string text = ToJsonText(list);
  // Fields in the order the record declares them, not sorted by name.
  EXPECT_EQ(text,
            "{\"version\":4,\"sites\":[{\"id\":\"bar_1\",\"progress\":120,\"built\":false,\"startedTicks\":0},"
            "{\"id\":\"tower\",\"progress\":0,\"built\":true,\"startedTicks\":639334944000000000}],\"share\":0.25}");

  auto back = FromJsonText<SiteList>(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->version, 4);
  ASSERT_EQ(back->sites.size(), 2u);
  EXPECT_EQ(back->sites[1].id, "tower");
  EXPECT_EQ(back->sites[1].startedTicks, 639334944000000000);
  EXPECT_TRUE(back->sites[1].built);
  EXPECT_EQ(back->share, 0.25f);
}

TEST(JsonRecordTest, MissingFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
  // Unknown names appear at two depths: colour inside a list element, and future at the top with
  // an object as its value. The absent version and share stay at 3 and 0.5f, and the element's
  // absent progress stays 0.
  auto r = FromJsonText<SiteList>(R"({"sites":[{"id":"a","colour":"red"}],"future":{"x":1}})");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->version, 3);
  EXPECT_EQ(r->share, 0.5f);
  ASSERT_EQ(r->sites.size(), 1u);
  EXPECT_EQ(r->sites[0].id, "a");
  EXPECT_EQ(r->sites[0].progress, 0);

  // Reading does not depend on the order of the fields.
  auto shuffled = FromJsonText<SiteList>(R"({"share":1.5,"sites":[{"progress":7,"id":"b"}],"version":9})");
  ASSERT_TRUE(shuffled.has_value());
  EXPECT_EQ(shuffled->version, 9);
  EXPECT_EQ(shuffled->share, 1.5f);
  ASSERT_EQ(shuffled->sites.size(), 1u);
  EXPECT_EQ(shuffled->sites[0].id, "b");
  EXPECT_EQ(shuffled->sites[0].progress, 7);

  auto empty = FromJsonText<SiteList>("{}");
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->version, 3);
}

TEST(JsonRecordTest, TextThatIsNotTheRecordGivesNoRecord) {
  // The inputs fail in different ways: blank or broken text, valid JSON whose top level is not an
  // object, then objects holding a value of the wrong type. The last shows that null is not the
  // same as absent: leaving progress out gives 0, but a null there refuses the whole list, not
  // just that site.
  const char* texts[] = {"",
                         "   ",
                         "not json",
                         "{",
                         "[1,2]",
                         "null",
                         "42",
                         "\"text\"",
                         R"({"version":"three"})",
                         R"({"sites":{"id":"a"}})",
                         R"({"sites":[{"progress":null}]})"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(FromJsonText<SiteList>(text).has_value());
  }
}

enum class Kind : int { Bar = 0, Tower = 1 };
// Gives the lowest and highest accepted values, so 1 reads as Tower while 2 and -1 are refused.
TW_ENUM_RANGE(Kind, Kind::Bar, Kind::Tower)
struct Numbers {
  int small = 0;
  int64_t ticks = 0;
  float share = 0;
  Kind kind = Kind::Bar;
  uint8_t level = 0;
};
TW_RECORD(Numbers, small, ticks, share, kind, level)

// A number that does not fit its field is never narrowed (99999999999 would wrap to 1215752191),
// converted through undefined behaviour (1e20 into an int) or turned into infinity.
TEST(JsonRecordTest, NumbersOutsideTheirFieldsRangeGiveNoRecord) {
  // Several inputs sit one step past a limit: 2147483648 and -2147483649 around int,
  // 9223372036854775808 above int64_t, 256 and -1 around uint8_t. 1e39 exceeds the largest float,
  // about 3.4e38. 0.5 lies within int's range but has a fraction, and true is not taken as 1.
  const char* texts[] = {R"({"small":99999999999})",
                         R"({"small":2147483648})",
                         R"({"small":-2147483649})",
                         R"({"small":1e20})",
                         R"({"small":1e300})",
                         R"({"small":0.5})",
                         R"({"ticks":18446744073709551615})",
                         R"({"ticks":9223372036854775808})",
                         R"({"ticks":1e19})",
                         R"({"share":1e39})",
                         R"({"share":-1e39})",
                         R"({"kind":2})",
                         R"({"kind":-1})",
                         R"({"level":256})",
                         R"({"level":-1})",
                         R"({"small":true})"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Declared inside the loop so that a message left by one input cannot satisfy the check for
    // the next.
    std::string error;
    EXPECT_FALSE(FromJsonText<Numbers>(text, &error).has_value());
    EXPECT_NE(error.find("field \""), std::string::npos) << error;
  }
  // The ends of each range are still fine, and so is a whole number written as a float.
  auto edge =
      FromJsonText<Numbers>(R"({"small":-2147483648,"ticks":9223372036854775807,"share":3.4e38,"kind":1,"level":255})");
  ASSERT_TRUE(edge.has_value());
  EXPECT_EQ(edge->small, -2147483648);
  EXPECT_EQ(edge->ticks, 9223372036854775807);
  EXPECT_EQ(edge->kind, Kind::Tower);
  EXPECT_EQ(edge->level, 255);
  ASSERT_TRUE(FromJsonText<Numbers>(R"({"small":12.0})").has_value());
  EXPECT_EQ(FromJsonText<Numbers>(R"({"small":12.0})")->small, 12);
}

TEST(JsonRecordTest, NonFiniteNumbersAreNeverWritten) {
  Numbers n;
  n.share = std::numeric_limits<float>::infinity();
  // Starting from a known value shows that a failed write leaves the caller's string untouched;
  // bad receives the bare name of the offending field.
  std::string text = "old", bad;
  EXPECT_FALSE(TryToJsonText(n, text, &bad));
  EXPECT_EQ(bad, "share");
  EXPECT_EQ(text, "old");
  n.share = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(TryToJsonText(n, text));
  n.share = 0.5f;
  EXPECT_TRUE(TryToJsonText(n, text));
}

// Deep nesting is refused before it is parsed: copying such a value would recurse once per level.
TEST(JsonRecordTest, DeeplyNestedTextIsRefused) {
  // The brackets balance, so this is well-formed JSON and its depth is what has to refuse it; the
  // error text checked below confirms that reason.
  std::string deep = "{\"sites\":" + std::string(20000, '[') + std::string(20000, ']') + "}";
  std::string error;
  EXPECT_FALSE(FromJsonText<SiteList>(deep, &error).has_value());
  EXPECT_NE(error.find("nested deeper"), std::string::npos);
  // Brackets inside strings do not count.
  SiteState s;
  // A scan that counted brackets without tracking quotes would see 200 levels opened here and not
  // closed.
  s.id = std::string(200, '[');
  EXPECT_TRUE(FromJsonText<SiteState>(ToJsonText(s)).has_value());
}

TEST(JsonRecordTest, TextThatIsNotUtf8IsStillWritten) {
  SiteState s;
  // The length of 4 covers three letters and the byte 0xff, which cannot occur in UTF-8. The test
  // asks only that the written text can be read, not that the id comes back unchanged.
  s.id = std::string("bad\xff", 4);
  std::string text = ToJsonText(s);
  EXPECT_TRUE(FromJsonText<SiteState>(text).has_value());
}

}  // namespace
}  // namespace tw
