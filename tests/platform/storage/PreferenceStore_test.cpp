#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/DataFolder.h"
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
  ~PreferenceStoreTest() override { CloseOther(); }
  std::filesystem::path DbPath() const { return dataDir() / "preferences.sqlite"; }
  std::vector<std::string> AsideCopies() const { return DataFolder(dataDir()).AsideCopies("preferences.sqlite"); }

  // A second connection, as another process (a second copy of the game, a viewer) would hold.
  static sqlite3* Connection(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    return db;
  }
  static void Exec(sqlite3* db, const char* sql) {
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void CloseOther() {
    if (other_) sqlite3_close(other_);
    other_ = nullptr;
  }
  sqlite3* other_ = nullptr;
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

// A set is kept once its frame has ended: a process killed (SIGKILL, no destructor, no close)
// right after the end of the frame loses nothing of that frame, and nothing is flushed to disk
// for it: the one flush is the checkpoint at pause, focus loss and quit.
TEST_F(PreferenceStoreTest, SetsSurviveAProcessKilledOnceTheirFrameHasEnded) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    auto store = SqlitePreferenceStore::Open(DbPath());
    if (!store) ::_exit(2);
    store->SetInt("CurrentMoney", 590);
    store->SetString("NextRewardTimestamp", "12/19/2026 09:00:00");
    store->SetInt("Gone", 1);
    store->DeleteKey("Gone");
    const bool committed = store->Commit();
    // Set after the frame's end: it may be lost, and that is all that may be.
    store->SetInt("LastOpenedZoneIndex", 3);
    const char verdict = committed && store->Checkpoints() == 0 ? 'y' : 'n';
    (void)!::write(ready[1], &verdict, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char verdict = 0;
  ASSERT_EQ(::read(ready[0], &verdict, 1), 1);
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(verdict, 'y');

  auto store = SqlitePreferenceStore::Open(DbPath());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("CurrentMoney"), 590);
  EXPECT_EQ(store->GetString("NextRewardTimestamp"), "12/19/2026 09:00:00");
  EXPECT_FALSE(store->HasKey("Gone"));
  EXPECT_FALSE(store->HasKey("LastOpenedZoneIndex"));
}

// The engine commits a frame's sets at its end, in one transaction, and flushes only at pause,
// focus loss and quit.
TEST_F(PreferenceStoreTest, EngineCommitsAtTheEndOfEachFrameAndFlushesOnlyWhenLeaving) {
  auto& store = static_cast<SqlitePreferenceStore&>(PlayerPrefs::Install(SqlitePreferenceStore::Open(DbPath())));
  auto reader = [&] { return SqlitePreferenceStore::Open(DbPath()); };
  for (int frame = 1; frame <= 30; ++frame) {
    PlayerPrefs::SetInt("CurrentMoney", frame);
    PlayerPrefs::SetInt("SAFETY_SCORE", frame * 2);
    EXPECT_EQ(reader()->GetInt("CurrentMoney"), frame - 1) << "not before its frame has ended";
    engine().Frame(1.0 / 60.0);
    EXPECT_EQ(reader()->GetInt("CurrentMoney"), frame);
  }
  EXPECT_EQ(store.Commits(), 30);
  EXPECT_EQ(store.Checkpoints(), 0);
  engine().Run(30);  // frames without sets commit nothing
  EXPECT_EQ(store.Commits(), 30);

  struct Leave {
    const char* name;
    std::function<void()> send;
  } leaves[] = {
      {"pause", [&] { engine().SendApplicationPause(true); }},
      {"focus loss", [&] { engine().SendApplicationFocus(false); }},
      {"quit", [&] { engine().Quit(); }},
  };
  int checkpoints = 0;
  for (auto& leave : leaves) {
    SCOPED_TRACE(leave.name);
    PlayerPrefs::SetInt("CurrentMoney", 1000 + checkpoints);
    leave.send();
    EXPECT_EQ(store.Checkpoints(), ++checkpoints);
    EXPECT_EQ(store.PendingWrites(), 0u);
  }
  // Coming back is no reason to flush, and neither is leaving again with nothing new.
  engine().SendApplicationPause(false);
  engine().SendApplicationFocus(true);
  engine().SendApplicationPause(true);
  EXPECT_EQ(store.Checkpoints(), checkpoints);
}

// A store another process holds locked never makes a frame wait: the commit gives up at once,
// says so once, keeps the values (this run reads them), and the first commit after the lock is
// gone saves them.
TEST_F(PreferenceStoreTest, LockedStoreNeverStallsAFrameAndCatchesUpOnceFree) {
  SqlitePreferenceStore::Options patient;
  patient.busyTimeoutMs = 10000;
  auto store = SqlitePreferenceStore::Open(DbPath(), patient);
  ASSERT_NE(store, nullptr);
  store->SetInt("CurrentMoney", 100);
  ASSERT_TRUE(store->Commit());

  other_ = Connection(DbPath());
  Exec(other_, "BEGIN IMMEDIATE; INSERT INTO preferences VALUES ('Other', 1)");
  // Let go while a waiting commit would still be waiting: a commit that waited would succeed.
  std::thread release([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Exec(other_, "ROLLBACK");
  });
  store->SetInt("CurrentMoney", 590);
  store->SetInt("LastOpenedZoneIndex", 2);
  EXPECT_FALSE(store->Commit());
  store->SetInt("CurrentMoney", 600);
  EXPECT_FALSE(store->SetInt("SAFETY_SCORE", 7)) << "a set while the store is failing says so";
  EXPECT_FALSE(store->Commit());
  release.join();
  EXPECT_EQ(store->GetInt("CurrentMoney"), 600);  // this run sees it at once
  EXPECT_EQ(store->PendingWrites(), 3u);
  EXPECT_EQ(log().Count("is busy"), 1);

  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(store->PendingWrites(), 0u);
  EXPECT_TRUE(log().Contains("saved now", LogLevel::Info));
  // The file has them now, before the store is closed: a crash here loses nothing.
  auto reader = SqlitePreferenceStore::Open(DbPath());
  EXPECT_EQ(reader->GetInt("CurrentMoney"), 600);
  EXPECT_EQ(reader->GetInt("LastOpenedZoneIndex"), 2);
  EXPECT_EQ(reader->GetInt("SAFETY_SCORE"), 7);
  EXPECT_FALSE(reader->HasKey("Other"));
  reader.reset();

  // Still locked at the close: the close waits its timeout for it.
  Exec(other_, "BEGIN IMMEDIATE; INSERT INTO preferences VALUES ('Other', 1)");
  std::thread releaseLater([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Exec(other_, "ROLLBACK");
  });
  store->DeleteKey("LastOpenedZoneIndex");
  store.reset();
  releaseLater.join();
  CloseOther();
  EXPECT_FALSE(SqlitePreferenceStore::Open(DbPath())->HasKey("LastOpenedZoneIndex"));
}

// Another process reading the store (a viewer, a backup) does not stop the game from saving.
TEST_F(PreferenceStoreTest, AReaderElsewhereDoesNotStopCommits) {
  auto store = SqlitePreferenceStore::Open(DbPath());
  ASSERT_NE(store, nullptr);
  store->SetInt("CurrentMoney", 1);
  ASSERT_TRUE(store->Commit());
  other_ = Connection(DbPath());
  Exec(other_, "BEGIN; SELECT count(*) FROM preferences");
  store->SetInt("CurrentMoney", 2);
  EXPECT_TRUE(store->Commit());
  EXPECT_TRUE(store->Checkpoint());
  CloseOther();
  EXPECT_EQ(SqlitePreferenceStore::Open(DbPath())->GetInt("CurrentMoney"), 2);
}

TEST_F(PreferenceStoreTest, DamagedStoreIsKeptAsideAndAFreshOneUsed) {
  const std::string garbage = "this was never a database, but the player's file all the same";
  { std::ofstream(DbPath(), std::ios::binary) << garbage; }
  auto store = SqlitePreferenceStore::Open(DbPath());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log().Contains("could not be read", LogLevel::Error));
  ASSERT_EQ(AsideCopies().size(), 1u);
  EXPECT_EQ(AsideCopies()[0], "preferences.sqlite.corrupt-20260615T090000Z");
  EXPECT_EQ(ReadWhole(dataDir() / AsideCopies()[0]), garbage);

  EXPECT_FALSE(store->HasKey("CurrentMoney"));
  store->SetInt("CurrentMoney", 10);
  store.reset();
  EXPECT_EQ(SqlitePreferenceStore::Open(DbPath())->GetInt("CurrentMoney"), 10);

  // Damaged again: the second copy goes beside the first, never over it.
  { std::ofstream(DbPath(), std::ios::binary | std::ios::trunc) << "damaged a second time"; }
  ASSERT_NE(SqlitePreferenceStore::Open(DbPath()), nullptr);
  ASSERT_EQ(AsideCopies().size(), 2u);
  EXPECT_EQ(ReadWhole(dataDir() / AsideCopies()[0]), garbage);
  EXPECT_EQ(ReadWhole(dataDir() / AsideCopies()[1]), "damaged a second time");
}

// Only damage SQLite itself reports is set aside. A store another process holds locked, one of
// another layout, or one that cannot be opened at all is left exactly as it is, and the run goes
// on in memory: the player's money and zone are there again at the next start.
TEST_F(PreferenceStoreTest, StoreThatIsNotDamagedIsNeverSetAside) {
  SqlitePreferenceStore::Options quick;
  quick.busyTimeoutMs = 20;
  quick.openAttempts = 2;
  struct Case {
    const char* name;
    std::function<void()> prepare;
  } cases[] = {
      {"locked by another process",
       [&] {
         auto store = SqlitePreferenceStore::Open(DbPath());
         store->SetInt("CurrentMoney", 590);
         store.reset();
         other_ = Connection(DbPath());
         // The store keeps a write-ahead log, which readers share; only an exclusive locking mode
         // keeps them out.
         Exec(other_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
       }},
      {"a database of another layout",
       [&] {
         other_ = Connection(DbPath());
         Exec(other_, "CREATE TABLE preferences (name TEXT, amount INTEGER); INSERT INTO preferences VALUES ('a', 1)");
         CloseOther();
       }},
      {"a folder where the file should be", [&] { std::filesystem::create_directory(DbPath()); }},
      {"a FIFO where the file should be", [&] { ASSERT_EQ(::mkfifo(DbPath().c_str(), 0644), 0); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(DbPath());
    c.prepare();
    const std::string before = std::filesystem::is_regular_file(DbPath()) ? ReadWhole(DbPath()) : "";
    log().ClearCaptured();
    EXPECT_EQ(SqlitePreferenceStore::Open(DbPath(), quick), nullptr);
    EXPECT_TRUE(log().Contains("the file is left as it is", LogLevel::Error));
    EXPECT_TRUE(AsideCopies().empty());
    EXPECT_TRUE(std::filesystem::exists(DbPath()));
    if (!before.empty()) {
      EXPECT_EQ(ReadWhole(DbPath()), before);
    }
    CloseOther();
  }
  // With the lock gone, the money is still there.
  std::filesystem::remove_all(DbPath());
  cases[0].prepare();
  CloseOther();
  EXPECT_EQ(SqlitePreferenceStore::Open(DbPath())->GetInt("CurrentMoney"), 590);
}

TEST_F(PreferenceStoreTest, StoreWithoutReadPermissionIsLeftAlone) {
  SqlitePreferenceStore::Open(DbPath())->SetInt("CurrentMoney", 590);
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop reads";
  std::filesystem::permissions(DbPath(), std::filesystem::perms::none);
  EXPECT_EQ(SqlitePreferenceStore::Open(DbPath()), nullptr);
  std::filesystem::permissions(DbPath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_TRUE(AsideCopies().empty());
  EXPECT_EQ(SqlitePreferenceStore::Open(DbPath())->GetInt("CurrentMoney"), 590);
}

TEST_F(PreferenceStoreTest, OpenWaitsForALockThatIsLetGo) {
  SqlitePreferenceStore::Open(DbPath())->SetInt("CurrentMoney", 590);
  other_ = Connection(DbPath());
  Exec(other_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
  std::thread release([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    CloseOther();
  });
  SqlitePreferenceStore::Options patient;
  patient.busyTimeoutMs = 100;
  patient.openAttempts = 20;
  auto store = SqlitePreferenceStore::Open(DbPath(), patient);
  release.join();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("CurrentMoney"), 590);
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
