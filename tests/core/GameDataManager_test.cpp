#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <cerrno>
#include <iterator>
#include <limits>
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
  std::string Text(const std::string& name) {
    std::string text;
    DataFolder::Get().ReadText(name, text);
    return text;
  }
  // The newest copy set aside of the building file ("" when there is none).
  std::string NewestAside() {
    auto copies = DataFolder::Get().AsideCopies("BuildingsList.json");
    return copies.empty() ? std::string() : Text(copies.back());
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
  EXPECT_TRUE(DataFolder::Get().AsideCopies("BuildingsList.json").empty());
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
    EXPECT_EQ(NewestAside(), text);
  }
  // Every damaged version is still there, and the caller's fresh record is saved without
  // touching any of them.
  EXPECT_EQ(DataFolder::Get().AsideCopies("BuildingsList.json").size(), std::size(damaged));
  ASSERT_TRUE(Files::WriteFile(SiteListRecord{}, "BuildingsList.json"));
  EXPECT_EQ(Text("BuildingsList.json"), R"({"list":[]})");
  EXPECT_EQ(Text(DataFolder::Get().AsideCopies("BuildingsList.json").front()), damaged[0]);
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
  EXPECT_EQ(NewestAside(), saved);
}

// No permission to read is not damage: the file stays where it is, whole, and the fresh record
// the caller starts from is not saved over it in this run.
TEST_F(GameDataManagerTest, FileWithoutReadPermissionIsLeftInPlaceAndNotOverwritten) {
  ASSERT_TRUE(Files::WriteFile(Sample(), "BuildingsList.json"));
  const std::string saved = Text("BuildingsList.json");
  DataFolder::Get().SimulateReadError(EACCES);
  std::optional<SiteListRecord> obj = Sample();
  Files::ReadFile("BuildingsList.json", obj);
  DataFolder::Get().SimulateReadError(0);

  EXPECT_FALSE(obj.has_value());
  EXPECT_TRUE(log().Contains("it is left in place", LogLevel::Error));
  EXPECT_TRUE(DataFolder::Get().AsideCopies("BuildingsList.json").empty());
  EXPECT_FALSE(Files::WriteFile(SiteListRecord{}, "BuildingsList.json"));
  EXPECT_EQ(Text("BuildingsList.json"), saved);
}

// A save file that is not a plain file (a FIFO would block the read, a link to /dev/zero never end)
// is set aside at once and the fresh record saved in its place.
TEST_F(GameDataManagerTest, SaveFileThatIsNotAPlainFileIsSetAsideWithoutBlocking) {
  ASSERT_EQ(::mkfifo((dataDir() / "BuildingsList.json").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dataDir() / "Statistics.json");
  for (const char* name : {"BuildingsList.json", "Statistics.json"}) {
    SCOPED_TRACE(name);
    std::optional<SiteListRecord> obj = Sample();
    Files::ReadFile(name, obj);
    EXPECT_FALSE(obj.has_value());
    EXPECT_TRUE(
        log().Contains(std::string("Save file ") + name + " could not be read (not a regular file)", LogLevel::Error));
    EXPECT_EQ(DataFolder::Get().AsideCopies(name).size(), 1u);
    ASSERT_TRUE(Files::WriteFile(SiteListRecord{}, name));
    EXPECT_EQ(Text(name), R"({"list":[]})");
  }
}

// One value that does not fit (a number out of its field's range, a value of the wrong kind) is
// not a reason to lose the rest: that field keeps its default, a list entry that is not a record
// is left out, each named in a warning, and the file is not set aside. A number is never wrapped.
TEST_F(GameDataManagerTest, AValueThatDoesNotFitCostsOnlyThatValue) {
  const struct {
    const char* first;  // the first entry of the list; the second is always {"tower",100}
    size_t entries;
    int firstProgress;
    const char* warning;
  } cases[] = {
      {R"({"uniqueId":"bar","progress":99999999999})", 2, 0, "field \"list[0].progress\": 99999999999 is outside"},
      {R"({"uniqueId":"bar","progress":2147483648})", 2, 0, "field \"list[0].progress\": 2147483648 is outside"},
      {R"({"uniqueId":"bar","progress":1e20})", 2, 0, "field \"list[0].progress\""},
      {R"({"uniqueId":"bar","progress":-1e300})", 2, 0, "field \"list[0].progress\""},
      {R"({"uniqueId":"bar","progress":2.5})", 2, 0, "field \"list[0].progress\": 2.5 is not a whole number"},
      {R"({"uniqueId":"bar","progress":"40"})", 2, 0, "field \"list[0].progress\": not a number; it keeps its default"},
      {R"({"uniqueId":7,"progress":40})", 2, 40, "field \"list[0].uniqueId\": not text; it keeps its default"},
      {R"("bar")", 1, 100, "field \"list[0]\": not an object; the entry is left out"},
      {R"({"uniqueId":false,"progress":null})", 1, 100, "field \"list[0]\": nothing in it reads; the entry is left out"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(R"({"list":[)") + c.first + R"(,{"uniqueId":"tower","progress":100}]})";
    SCOPED_TRACE(text);
    log().ClearCaptured();
    ASSERT_TRUE(DataFolder::Get().WriteText("BuildingsList.json", text));
    std::optional<SiteListRecord> obj;
    Files::ReadFile("BuildingsList.json", obj);
    ASSERT_TRUE(obj.has_value());
    ASSERT_EQ(obj->list.size(), c.entries);
    EXPECT_EQ(obj->list.front().progress, c.firstProgress);
    EXPECT_EQ(obj->list.back().uniqueId, "tower");
    EXPECT_EQ(obj->list.back().progress, 100);
    EXPECT_TRUE(log().Contains(std::string("Save file BuildingsList.json: ") + c.warning, LogLevel::Warning));
    EXPECT_FALSE(log().Contains("could not be read", LogLevel::Error));
    EXPECT_TRUE(DataFolder::Get().AsideCopies("BuildingsList.json").empty());
  }
}

// A file that has values of which none reads is not the record: set aside as damaged.
TEST_F(GameDataManagerTest, AFileOfWhichNothingReadsIsDamaged) {
  for (const char* text : {R"({"list":[{"uniqueId":5}]})", R"({"list":[1,2,3]})", R"({"list":{"uniqueId":"bar"}})"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(DataFolder::Get().WriteText("BuildingsList.json", text));
    std::optional<SiteListRecord> obj = Sample();
    Files::ReadFile("BuildingsList.json", obj);
    EXPECT_FALSE(obj.has_value());
    EXPECT_EQ(NewestAside(), text);
  }
}

struct TimedRecord {
  float share = 0;
};
TW_RECORD(TimedRecord, share)

// A value JSON cannot hold is never written: it would come back as null and the whole file
// would be set aside at the next start.
TEST_F(GameDataManagerTest, RecordWithANonFiniteNumberIsNotWritten) {
  ASSERT_TRUE(GameDataManager<TimedRecord>::WriteFile(TimedRecord{0.5f}, "Timed.json"));
  EXPECT_FALSE(
      GameDataManager<TimedRecord>::WriteFile(TimedRecord{std::numeric_limits<float>::infinity()}, "Timed.json"));
  EXPECT_TRUE(log().Contains("field \"share\" is not a finite number", LogLevel::Error));
  EXPECT_EQ(Text("Timed.json"), R"({"share":0.5})");
}

}  // namespace
}  // namespace tw
