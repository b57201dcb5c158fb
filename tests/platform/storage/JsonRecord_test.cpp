#include <gtest/gtest.h>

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
  int version = 3;
  std::vector<SiteState> sites;
  float share = 0.5f;
};
TW_RECORD(SiteList, version, sites, share)

TEST(JsonRecordTest, RoundTripsNestedRecordsAsCompactText) {
  SiteList list;
  list.version = 4;
  list.sites = {{"bar_1", 120, false, 0}, {"tower", 0, true, 639334944000000000}};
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

TEST(JsonRecordTest, TextThatIsNotUtf8IsStillWritten) {
  SiteState s;
  s.id = std::string("bad\xff", 4);
  std::string text = ToJsonText(s);
  EXPECT_TRUE(FromJsonText<SiteState>(text).has_value());
}

}  // namespace
}  // namespace tw
