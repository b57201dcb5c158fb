#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using testing::EngineTest;

std::string ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PreferenceStoreTest : public EngineTest {
 protected:
  std::filesystem::path DbPath() const { return dataDir() / "preferences.sqlite"; }
};

// Both stores answer the same way; the SQLite one also through its file.
TEST_F(PreferenceStoreTest, BothStoresKeepIntsAndStringsByKey) {
  std::vector<std::pair<const char*, std::function<std::unique_ptr<PreferenceStore>()>>> stores = {
      {"memory", [] { return std::make_unique<MemoryPreferenceStore>(); }},
      {"sqlite", [this] { return SqlitePreferenceStore::Open(DbPath()); }},
  };
  for (auto& [name, make] : stores) {
    SCOPED_TRACE(name);
    auto store = make();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("CurrentMoney"), 0);
    EXPECT_EQ(store->GetInt("MusicState", 1), 1);
    EXPECT_FALSE(store->HasKey("CurrentMoney"));

    store->SetInt("CurrentMoney", -25);
    store->SetString("NextRewardTimestamp", "12/19/2026 09:00:00");
    // A key made to break out of an SQL string stays a plain key.
    const std::string hostile = "x'); DROP TABLE preferences; --";
    store->SetInt(hostile, 7);
    store->SetString("", "empty key");

    EXPECT_EQ(store->GetInt("CurrentMoney"), -25);
    EXPECT_EQ(store->GetString("NextRewardTimestamp"), "12/19/2026 09:00:00");
    EXPECT_EQ(store->GetInt(hostile), 7);
    EXPECT_EQ(store->GetString(""), "empty key");
    // A key holds one type: reading it as the other gives the default.
    EXPECT_EQ(store->GetString("CurrentMoney", "none"), "none");
    EXPECT_EQ(store->GetInt("NextRewardTimestamp", 3), 3);

    store->SetString("CurrentMoney", "now text");
    EXPECT_EQ(store->GetInt("CurrentMoney", 9), 9);
    EXPECT_EQ(store->GetString("CurrentMoney"), "now text");

    store->DeleteKey("CurrentMoney");
    EXPECT_FALSE(store->HasKey("CurrentMoney"));
    EXPECT_TRUE(store->HasKey(hostile));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey(hostile));
    EXPECT_FALSE(store->HasKey("NextRewardTimestamp"));
  }
}

TEST_F(PreferenceStoreTest, SqliteValuesSurviveAReopenAndDeletionsToo) {
  {
    auto store = SqlitePreferenceStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    store->SetInt("CurrentMoney", 590);
    store->SetInt("SAFETY_SCORE", 2147483647);
    store->SetString("LocalNotifications_InstallDate", "-8584036804854775808");
    store->SetInt("Gone", 1);
    store->DeleteKey("Gone");
  }
  {
    auto store = SqlitePreferenceStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("CurrentMoney"), 590);
    EXPECT_EQ(store->GetInt("SAFETY_SCORE"), 2147483647);
    EXPECT_EQ(store->GetString("LocalNotifications_InstallDate"), "-8584036804854775808");
    EXPECT_FALSE(store->HasKey("Gone"));
    store->DeleteAll();
  }
  auto store = SqlitePreferenceStore::Open(DbPath());
  EXPECT_FALSE(store->HasKey("CurrentMoney"));
  EXPECT_FALSE(store->HasKey("LocalNotifications_InstallDate"));
  EXPECT_EQ(store->FailedWrites(), 0);
}

// A set is on disk when it returns: a process that dies right after it, without closing the
// store or running any destructor, loses nothing.
TEST_F(PreferenceStoreTest, SetsSurviveAProcessThatDiesWithoutClosingTheStore) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqlitePreferenceStore::Open(DbPath());
    if (!store) ::_exit(2);
    store->SetInt("CurrentMoney", 590);
    store->SetString("NextRewardTimestamp", "12/19/2026 09:00:00");
    store->SetInt("Gone", 1);
    store->DeleteKey("Gone");
    ::_exit(store->FailedWrites() == 0 ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  auto store = SqlitePreferenceStore::Open(DbPath());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("CurrentMoney"), 590);
  EXPECT_EQ(store->GetString("NextRewardTimestamp"), "12/19/2026 09:00:00");
  EXPECT_FALSE(store->HasKey("Gone"));
}

TEST_F(PreferenceStoreTest, DamagedStoreIsKeptAsideAndAFreshOneUsed) {
  const std::string garbage = "this was never a database, but the player's file all the same";
  {
    std::ofstream out(DbPath(), std::ios::binary);
    out << garbage;
  }
  auto store = SqlitePreferenceStore::Open(DbPath());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log().Contains("could not be read", LogLevel::Error));
  auto aside = DbPath();
  aside += ".corrupt";
  EXPECT_EQ(ReadWhole(aside), garbage);

  EXPECT_FALSE(store->HasKey("CurrentMoney"));
  store->SetInt("CurrentMoney", 10);
  store.reset();
  EXPECT_EQ(SqlitePreferenceStore::Open(DbPath())->GetInt("CurrentMoney"), 10);
}

TEST_F(PreferenceStoreTest, StoreWithNoPlaceToLiveFallsBackToMemory) {
  // The data folder is a file, so no database can be made inside it.
  auto blocked = dataDir() / "blocked";
  { std::ofstream(blocked) << "x"; }
  EngineOptions options;
  options.dataDir = blocked;
  options.logToFile = false;
  auto store = PlayerPrefs::CreateDefault(options);
  ASSERT_NE(store, nullptr);
  EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
  EXPECT_TRUE(log().Contains("kept in memory", LogLevel::Error));
}

TEST(PlayerPrefsTest, EngineStoreFollowsTheOptions) {
  auto dir = std::filesystem::temp_directory_path() / ("tidewatch-prefs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  struct Case {
    const char* name;
    bool inMemory;
    bool withFolder;
    bool expectSqlite;
  } cases[] = {
      {"sqlite in the data folder", false, true, true},
      {"in memory when asked", true, true, false},
      {"in memory without a data folder", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    EngineOptions options;
    options.inMemoryPreferences = c.inMemory;
    if (c.withFolder) options.dataDir = dir;
    options.logToFile = false;
    options.echoLog = false;
    {
      Engine engine(options);
      PlayerPrefs::SetInt("CurrentMoney", 42);
      EXPECT_EQ(PlayerPrefs::GetInt("CurrentMoney"), 42);
      EXPECT_EQ(dynamic_cast<SqlitePreferenceStore*>(&PlayerPrefs::Store()) != nullptr, c.expectSqlite);
    }
    EXPECT_EQ(std::filesystem::exists(dir / PlayerPrefs::kFileName), c.expectSqlite);
    if (c.expectSqlite) {
      Engine again(options);
      EXPECT_EQ(PlayerPrefs::GetInt("CurrentMoney"), 42);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST_F(PreferenceStoreTest, InstalledStoreIsTheOnePlayerPrefsUses) {
  auto& installed = PlayerPrefs::Install(std::make_unique<MemoryPreferenceStore>());
  PlayerPrefs::SetString("SoundState", "x");
  EXPECT_EQ(installed.GetString("SoundState"), "x");
}

}  // namespace
}  // namespace tw
