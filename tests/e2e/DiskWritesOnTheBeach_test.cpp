// What a running beach asks of the disk: its preferences are committed once a frame, and nothing
// is flushed to disk between two frames; the flushes wait for the pause.
#include <gtest/gtest.h>

#include "app/InputDriver.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

class DiskWritesOnTheBeach : public testing::BeachFixture {};

TEST_F(DiskWritesOnTheBeach, PlayFlushesNothingUntilThePause) {
  auto& store = static_cast<SqlitePreferenceStore&>(
      PlayerPrefs::Install(SqlitePreferenceStore::Open(dataDir() / PlayerPrefs::kFileName)));
  LoadBeach();
  app::InputDriver driver(engine());
  driver.UseAutopilot();
  DataFolder& folder = DataFolder::Get();
  const int commitsAtStart = store.Commits();
  const int syncsAtStart = folder.SyncCount();

  for (int frame = 0; frame < 60 * 90; ++frame) {
    const int commits = store.Commits();
    Step();
    ASSERT_LE(store.Commits(), commits + 1) << "one transaction a frame at most";
    ASSERT_EQ(store.PendingWrites(), 0u) << "every set is kept once its frame has ended";
  }
  EXPECT_GT(store.Commits(), commitsAtStart + 10) << "the wallet and the sites were written in play";
  EXPECT_EQ(store.Checkpoints(), 0);
  EXPECT_EQ(folder.SyncCount(), syncsAtStart);
  const bool savedSites = folder.Exists("BuildingsList.json");

  engine().SendApplicationPause(true);
  EXPECT_EQ(store.Checkpoints(), 1);
  if (savedSites) {
    EXPECT_GT(folder.SyncCount(), syncsAtStart) << "the sites' save file is flushed at the pause";
  }
}

}  // namespace
}  // namespace tw
