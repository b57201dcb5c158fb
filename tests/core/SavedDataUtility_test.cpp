/*
 * Exercises the wiping of saved progress, which lives in preference keys, in text files of the
 * data folder and in the wallet. The full clear is watched from inside the money event, so its
 * order is checked as well as its result. The single clears are then run one by one, and at last
 * two of the steps are swapped for others through SavedDataUtility::Hooks().
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameDataManager.h"
#include "core/MoneyGlobalController.h"
#include "core/PersistentKeys.h"
#include "core/SavedDataUtility.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::GameTest;

class SavedDataUtilityTest : public GameTest {
 protected:
  // Hooks() gives access to shared static state, and the last test stores lambdas there that
  // capture its locals by reference. Without this reset a later clear would call them after those
  // locals are gone.
  ~SavedDataUtilityTest() override { SavedDataUtility::Hooks() = {}; }
  std::string Text(const char* name) {
    std::string text;
    // The result is dropped, so an empty answer alone does not tell an emptied file from an
    // unreadable one. The tests add IsFileExists where that matters.
    DataFolder::Get().ReadText(name, text);
    return text;
  }
};

TEST_F(SavedDataUtilityTest, ClearAllWipesEverythingButTheStatistics) {
  PlayerPrefs::SetInt("CompletedTutorialStages", 5);
  PlayerPrefs::SetInt("CurrentMoney", 1200);
  PlayerPrefs::SetInt("MusicState", 0);
  PlayerPrefs::SetString("NextRewardTimestamp", "12/19/2026 09:00:00");
  PlayerPrefs::SetInt(PersistentKeys::Join(PersistentKeys::TutorialStepPrefix, "app_run"), 1);
  PlayerPrefs::SetInt("TelemetryState", 0);
  ASSERT_TRUE(DataFolder::Get().WriteText("BuildingsList.json", R"({"list":[{"uniqueId":"bar"}]})"));
  ASSERT_TRUE(DataFolder::Get().WriteText("Statistics.json", R"({"metrics":[1,2,3]})"));

  // When the money is zeroed the first two steps are done and the keys are still there.
  int changed = 0;
  auto sub = MoneyGlobalController::OnMoneyChanged.Subscribe([&] {
    ++changed;
    EXPECT_EQ(PlayerPrefs::GetInt("CompletedTutorialStages", -1), 0);
    EXPECT_EQ(Text("BuildingsList.json"), "");
    EXPECT_TRUE(PlayerPrefs::HasKey("MusicState"));
    EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
  });
  SavedDataUtility::ClearAllSavedData();

  // Guards the checks in the handler: had the event not fired, they would not have run at all.
  EXPECT_EQ(changed, 1);
  for (const char* key :
       {"CompletedTutorialStages", "CurrentMoney", "MusicState", "NextRewardTimestamp", "TutorialStep_app_run"})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_EQ(PlayerPrefs::GetInt("MusicState", 1), 1);  // back to its default: on
  // The fallback is 1, so reading 0 proves that the stored value survived the wipe.
  EXPECT_EQ(PlayerPrefs::GetInt("TelemetryState", 1), 0) << "an analytics opt-out outlives a restart";
  // The file is emptied, not removed.
  EXPECT_TRUE(GameDataFiles::IsFileExists("BuildingsList.json"));
  EXPECT_EQ(Text("BuildingsList.json"), "");
  EXPECT_EQ(Text("Statistics.json"), R"({"metrics":[1,2,3]})");
}

TEST_F(SavedDataUtilityTest, SingleClearsTouchOnlyTheirOwnData) {
  ASSERT_TRUE(DataFolder::Get().WriteText("Statistics.json", "{}"));
  PlayerPrefs::SetInt("PrespawnedNPCAmount", 12);
  PlayerPrefs::SetInt("SAFETY_SCORE", 80);
  PlayerPrefs::SetInt("CurrentMoney", 50);

  SavedDataUtility::ClearStatistics();
  EXPECT_TRUE(GameDataFiles::IsFileExists("Statistics.json"));
  EXPECT_EQ(Text("Statistics.json"), "");
  SavedDataUtility::ClearIslandPopulation();
  // With a fallback of -1, reading 0 means that a zero was stored. A single clear resets the value
  // and keeps the key, while the full clear drops the key.
  EXPECT_EQ(PlayerPrefs::GetInt("PrespawnedNPCAmount", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("SAFETY_SCORE"), 80);
  SavedDataUtility::ClearSafetyScore();
  EXPECT_EQ(PlayerPrefs::GetInt("SAFETY_SCORE", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentMoney"), 50);

  // Clearing statistics that were never saved makes no file.
  DataFolder::Get().Remove("Statistics.json");
  SavedDataUtility::ClearStatistics();
  EXPECT_FALSE(GameDataFiles::IsFileExists("Statistics.json"));
}

TEST_F(SavedDataUtilityTest, OwnersClearOperationsReplaceTheDefaults) {
  std::string calls;
  SavedDataUtility::Hooks().clearTutorialProgress = [&] { calls += "tutorial "; };
  SavedDataUtility::Hooks().deleteBuildingData = [&] { calls += "buildings "; };
  PlayerPrefs::SetInt("CompletedTutorialStages", 3);
  ASSERT_TRUE(DataFolder::Get().WriteText("BuildingsList.json", "{}"));
  auto sub = MoneyGlobalController::OnMoneyChanged.Subscribe([&] { calls += "money "; });

  SavedDataUtility::ClearAllSavedData();
  // Comparing the whole string fixes the order and also that nothing ran twice.
  EXPECT_EQ(calls, "tutorial buildings money ");
  EXPECT_EQ(Text("BuildingsList.json"), "{}");  // the owner's operation ran instead of the default
}

}  // namespace
}  // namespace tw
