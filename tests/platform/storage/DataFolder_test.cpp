#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "platform/storage/DataFolder.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using testing::EngineTest;

class DataFolderTest : public EngineTest {
 protected:
  DataFolder& folder() { return DataFolder::Get(); }
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dataDir())) names.insert(e.path().filename().string());
    return names;
  }
};

TEST_F(DataFolderTest, WholeFileWriteReplacesTheFileAndLeavesNothingElse) {
  EXPECT_EQ(folder().Path(), dataDir());
  EXPECT_FALSE(folder().Exists("Statistics.json"));
  std::string text = "stale";
  EXPECT_FALSE(folder().ReadText("Statistics.json", text));
  EXPECT_EQ(text, "stale");

  ASSERT_TRUE(folder().WriteText("Statistics.json", "{\"a\":1, a longer first version}"));
  ASSERT_TRUE(folder().WriteText("Statistics.json", "{\"a\":2}"));
  ASSERT_TRUE(folder().ReadText("Statistics.json", text));
  EXPECT_EQ(text, "{\"a\":2}");
  EXPECT_EQ(Listing(), std::set<std::string>{"Statistics.json"});

  ASSERT_TRUE(folder().WriteText("Statistics.json", ""));
  EXPECT_TRUE(folder().Exists("Statistics.json"));
  ASSERT_TRUE(folder().ReadText("Statistics.json", text));
  EXPECT_EQ(text, "");
}

TEST_F(DataFolderTest, SaveInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
  ASSERT_TRUE(folder().WriteText("BuildingsList.json", "old and whole"));
  folder().SimulateCrashBeforeRename(true);
  EXPECT_FALSE(folder().WriteText("BuildingsList.json", "new"));
  folder().SimulateCrashBeforeRename(false);

  std::string text;
  ASSERT_TRUE(folder().ReadText("BuildingsList.json", text));
  EXPECT_EQ(text, "old and whole");
  EXPECT_TRUE(std::filesystem::exists(dataDir() / DataFolder::TempName("BuildingsList.json")));

  // The next save goes through and takes the leftover with it.
  ASSERT_TRUE(folder().WriteText("BuildingsList.json", "newer"));
  ASSERT_TRUE(folder().ReadText("BuildingsList.json", text));
  EXPECT_EQ(text, "newer");
  EXPECT_EQ(Listing(), std::set<std::string>{"BuildingsList.json"});
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
  const char* names[] = {"../escape.json", "sub/file.json", "..", ".", "", "a\\b.json", "/etc/passwd", "x..json"};
  auto outside = dataDir().parent_path() / "escape.json";
  for (const char* name : names) {
    SCOPED_TRACE(name);
    log().ClearCaptured();
    EXPECT_FALSE(folder().WriteText(name, "data"));
    EXPECT_TRUE(log().Contains("Refused file name", LogLevel::Error));
    std::string text;
    EXPECT_FALSE(folder().ReadText(name, text));
    EXPECT_FALSE(folder().Exists(name));
    EXPECT_TRUE(folder().FullPath(name).empty());
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_TRUE(Listing().empty());
  EXPECT_TRUE(DataFolder::IsPlainName("Statistics.json"));
  EXPECT_TRUE(DataFolder::IsPlainName(".hidden"));
}

TEST_F(DataFolderTest, MoveAsideAndRemove) {
  ASSERT_TRUE(folder().WriteText("Statistics.json", "damaged"));
  ASSERT_TRUE(folder().WriteText("Statistics.json.corrupt", "an older damaged one"));
  ASSERT_TRUE(folder().MoveAside("Statistics.json", ".corrupt"));
  EXPECT_FALSE(folder().Exists("Statistics.json"));
  std::string text;
  ASSERT_TRUE(folder().ReadText("Statistics.json.corrupt", text));
  EXPECT_EQ(text, "damaged");

  EXPECT_FALSE(folder().MoveAside("Statistics.json", ".corrupt"));  // nothing left to move
  EXPECT_FALSE(folder().MoveAside("Statistics.json.corrupt", "/../x"));

  EXPECT_TRUE(folder().Remove("Statistics.json.corrupt"));
  EXPECT_TRUE(folder().Remove("Statistics.json.corrupt"));  // already gone counts as gone
  EXPECT_TRUE(Listing().empty());
}

TEST_F(DataFolderTest, AppendTextAddsLines) {
  ASSERT_TRUE(folder().AppendText("haptics.jsonl", "{\"n\":1}\n"));
  ASSERT_TRUE(folder().AppendText("haptics.jsonl", "{\"n\":2}\n"));
  std::string text;
  ASSERT_TRUE(folder().ReadText("haptics.jsonl", text));
  EXPECT_EQ(text, "{\"n\":1}\n{\"n\":2}\n");
}

TEST_F(DataFolderTest, WithoutAFolderNothingIsWritten) {
  DataFolder none{std::filesystem::path{}};
  EXPECT_FALSE(none.WriteText("Statistics.json", "x"));
  EXPECT_FALSE(none.Exists("Statistics.json"));
  EXPECT_FALSE(none.WriteText("Statistics.json", "x"));
  EXPECT_EQ(log().Count("No data folder"), 1);
}

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataFolderTest, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* app;
    const char* expected;
  } cases[] = {
      {"/data/xdg", "/home/p", "demo", "/data/xdg/demo"},
      {nullptr, "/home/p", "demo", "/home/p/.local/share/demo"},
      {"relative/ignored", "/home/p", "demo", "/home/p/.local/share/demo"},
      {"", "/home/p", "demo", "/home/p/.local/share/demo"},
      {nullptr, nullptr, "demo", ""},
      // The name is the application's: one that would leave the data home gives no folder.
      {"/data/xdg", "/home/p", "../escape", ""},
      {"/data/xdg", "/home/p", "a/b", ""},
      {"/data/xdg", "/home/p", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " -> " + c.expected);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataFolder(c.app), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace tw
