#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::GameTest;

struct SiteRecord {
  std::string uniqueId;
  int progress = 0;
};
TW_RECORD(SiteRecord, uniqueId, progress)

struct SiteListRecord {
  std::vector<SiteRecord> list;
};
TW_RECORD(SiteListRecord, list)

using Files = GameDataManager<SiteListRecord>;

class GameDataManagerTest : public GameTest {
 protected:
  std::string Text(const char* name) {
    std::string text;
    DataFolder::Get().ReadText(name, text);
    return text;
  }
  static SiteListRecord Sample() { return {{{"bar", 40}, {"tower", 100}}}; }
};

TEST_F(GameDataManagerTest, WrittenRecordReadsBackAndMissingFileLeavesTheCallersRecord) {
  std::optional<SiteListRecord> kept = SiteListRecord{{{"mine", 1}}};
  Files::ReadFile("BuildingsList.json", kept);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->list[0].uniqueId, "mine");

  EXPECT_FALSE(Files::IsFileExists("BuildingsList.json"));
  ASSERT_TRUE(Files::WriteFile(Sample(), "BuildingsList.json"));
  EXPECT_TRUE(Files::IsFileExists("BuildingsList.json"));
  EXPECT_EQ(Text("BuildingsList.json"),
            R"({"list":[{"uniqueId":"bar","progress":40},{"uniqueId":"tower","progress":100}]})");

  std::optional<SiteListRecord> read;
  Files::ReadFile("BuildingsList.json", read);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->list.size(), 2u);
  EXPECT_EQ(read->list[1].uniqueId, "tower");
  EXPECT_EQ(read->list[1].progress, 100);
}

TEST_F(GameDataManagerTest, ErasedFileStaysButHoldsNoRecord) {
  ASSERT_TRUE(Files::WriteFile(Sample(), "BuildingsList.json"));
  Files::EraseFile("BuildingsList.json");
  EXPECT_TRUE(Files::IsFileExists("BuildingsList.json"));
  EXPECT_EQ(Text("BuildingsList.json"), "");

  std::optional<SiteListRecord> obj = Sample();
  Files::ReadFile("BuildingsList.json", obj);
  EXPECT_FALSE(obj.has_value());
  EXPECT_FALSE(log().Contains("could not be read"));  // erased is not damaged
  EXPECT_FALSE(DataFolder::Get().Exists("BuildingsList.json.corrupt"));
}

TEST_F(GameDataManagerTest, DamagedFileIsKeptAsideAndTheCallerGetsNoRecord) {
  const char* damaged[] = {"{\"list\":[{\"uniqueId\":\"bar\",\"progr", "\x01\x02 binary", R"({"list":"not a list"})"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    log().ClearCaptured();
    ASSERT_TRUE(DataFolder::Get().WriteText("BuildingsList.json", text));
    std::optional<SiteListRecord> obj = Sample();
    Files::ReadFile("BuildingsList.json", obj);
    EXPECT_FALSE(obj.has_value());
    EXPECT_TRUE(log().Contains("Save file BuildingsList.json could not be read", LogLevel::Error));
    EXPECT_FALSE(Files::IsFileExists("BuildingsList.json"));
    EXPECT_EQ(Text("BuildingsList.json.corrupt"), text);
  }
  // The caller's fresh record is saved without touching what was set aside.
  ASSERT_TRUE(Files::WriteFile(SiteListRecord{}, "BuildingsList.json"));
  EXPECT_EQ(Text("BuildingsList.json"), R"({"list":[]})");
  EXPECT_FALSE(Text("BuildingsList.json.corrupt").empty());
}

TEST_F(GameDataManagerTest, UnreadableFileIsKeptAsideSoTheFreshRecordDoesNotReplaceIt) {
  ASSERT_TRUE(Files::WriteFile(Sample(), "BuildingsList.json"));
  const std::string saved = Text("BuildingsList.json");
  DataFolder::Get().SimulateReadFailure(true);
  std::optional<SiteListRecord> obj = Sample();
  Files::ReadFile("BuildingsList.json", obj);
  DataFolder::Get().SimulateReadFailure(false);

  EXPECT_FALSE(obj.has_value());
  EXPECT_TRUE(log().Contains("Save file BuildingsList.json could not be read", LogLevel::Error));
  ASSERT_TRUE(Files::WriteFile(SiteListRecord{}, "BuildingsList.json"));
  EXPECT_EQ(Text("BuildingsList.json.corrupt"), saved);
}

}  // namespace
}  // namespace tw
