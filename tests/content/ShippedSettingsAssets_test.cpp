/*
 * Checks the settings assets in the resources folder against the types the game reads them as. One
 * test loads each asset, allows no log output and then compares the folder with the list of loaded
 * names. Another follows every sound id from its table row to a clip and on to a patch in the
 * sound bank. The last asks for an asset under the wrong type and expects null with an error. The
 * captured log is part of the result, since a load can succeed and still report a problem.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "buildings/BuildingSettingsScriptable.h"
#include "buildings/SafetyData.h"
#include "core/StaticScriptableGetter.h"
#include "feedback/AmbientSoundsData.h"
#include "feedback/GlobalSoundsData.h"
#include "feedback/WorldSoundsData.h"
#include "platform/audio/SoundPatch.h"
#include "platform/resources/Resources.h"
#include "population/NPCDrowningSettingsData.h"
#include "population/NPCParameters_Data.h"
#include "progression/BoosterSettingsScriptable.h"
#include "progression/UpgradesScriptable.h"
#include "telemetry/LocalNotificationSettings.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using testing::EngineTest;

class ShippedSettingsAssetsTest : public EngineTest {
 protected:
  // The root is set in the constructor, so it is in place before a test body makes its first load.
  ShippedSettingsAssetsTest() { Resources::Get().SetRoot(kRoot); }
  // Shared by the constructor and the folder scan, so the files that are listed come from the same
  // place as those that are loaded.
  static inline const std::filesystem::path kRoot = std::filesystem::path(TIDEWATCH_SOURCE_DIR) / "assets/resources";
};

// Every settings asset the game ships loads as the type the game reads it as, naming its own
// kind, with every field present and none unknown: not one line in the log.
TEST_F(ShippedSettingsAssetsTest, EveryShippedAssetLoadsCleanlyAsItsType) {
  // Four assets come through the getter, as in the game, and the others are loaded directly by
  // resource name.
  auto settings = StaticScriptableGetter::Settings();
  auto upgrades = StaticScriptableGetter::UpgradesInfo();
  auto buildings = StaticScriptableGetter::BuildingsInfo();
  auto boosters = StaticScriptableGetter::BoostersInfo();
  auto drowning = Resources::Get().Load<NPCDrowningSettingsData>("NPCDrowningSettingsData");
  auto npc = Resources::Get().Load<NPCParameters_Data>("NPCParameters_Data");
  auto safety = Resources::Get().Load<SafetyData>(SafetyData::kResourceName);
  auto bank = Resources::Get().Load<SoundBank>(SoundBank::kResourceName);
  auto globalSounds = Resources::Get().Load<GlobalSoundsData>(GlobalSoundsData::kResourceName);
  auto worldSounds = Resources::Get().Load<WorldSoundsData>(WorldSoundsData::kResourceName);
  auto ambientSounds = Resources::Get().Load<AmbientSoundsData>(AmbientSoundsData::kResourceName);
  // The pointers are asserted before the value checks dereference them; a null one ends the test
  // here.
  ASSERT_NE(bank, nullptr);
  ASSERT_NE(globalSounds, nullptr);
  ASSERT_NE(worldSounds, nullptr);
  ASSERT_NE(ambientSounds, nullptr);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(upgrades, nullptr);
  ASSERT_NE(buildings, nullptr);
  ASSERT_NE(boosters, nullptr);
  ASSERT_NE(drowning, nullptr);
  ASSERT_NE(npc, nullptr);
  auto reminders = Resources::Get().Load<LocalNotificationSettings>(LocalNotificationSettings::kResourceName);
  ASSERT_NE(safety, nullptr);
  ASSERT_NE(reminders, nullptr);
  // Runs after the last load so that it sees the lines of them all. Each line becomes a failure of
  // its own that shows its text, whatever its level.
  for (const auto& line : log().Captured()) ADD_FAILURE() << line.text;

  // A few values the game cannot do without.
  EXPECT_GT(upgrades->startCapacity, 0);
  EXPECT_FALSE(buildings->buildingInfoList.empty());
  EXPECT_FALSE(boosters->boosterInfosList.empty());
  EXPECT_GT(drowning->DrowningIntervals(), 0.0f);
  EXPECT_GT(drowning->MaxPrespawnedNPCAmount(), 0);
  EXPECT_GT(npc->groundSpeed, 0.0f);
  EXPECT_GT(npc->drowningTime, 0.0f);
  EXPECT_GE(safety->SafetyScoresPerLevel().size(), 2u) << "the bar measures against two entries at least";
  EXPECT_FALSE(reminders->mandatoryProviders.empty());
  EXPECT_FALSE(reminders->schedule.empty());

  // Nothing ships that this test does not load.
  const std::set<std::string> loaded{StaticScriptableGetter::kSettingsName,
                                     StaticScriptableGetter::kUpgradesName,
                                     StaticScriptableGetter::kBuildingsName,
                                     StaticScriptableGetter::kBoostersName,
                                     "NPCDrowningSettingsData",
                                     "NPCParameters_Data",
                                     SafetyData::kResourceName,
                                     LocalNotificationSettings::kResourceName,
                                     SoundBank::kResourceName,
                                     GlobalSoundsData::kResourceName,
                                     WorldSoundsData::kResourceName,
                                     AmbientSoundsData::kResourceName};
  // Only files directly in the folder are visited, not those in subfolders. A file counts as
  // loaded when its name without the extension is in the set, so NPCParameters_Data.json matches
  // "NPCParameters_Data". An asset added to the folder therefore fails here until it is loaded
  // above and listed in the set.
  for (const auto& entry : std::filesystem::directory_iterator(kRoot))
    if (entry.path().extension() == ".json") {
      EXPECT_TRUE(loaded.count(entry.path().stem().string())) << entry.path();
    }
}

// Every sound id the code can ask for has a row in its table, and every row's clip is in the
// sound bank, so nothing the game plays is silent for want of data. The sounds are checked as
// they are synthesised: no patch value needs mending.
TEST_F(ShippedSettingsAssetsTest, EverySoundIdHasAClipThatTheBankSynthesises) {
  // Loaded again because the tests do not depend on each other; the combined assertion below
  // guards all four pointers.
  auto bank = Resources::Get().Load<SoundBank>(SoundBank::kResourceName);
  auto global = Resources::Get().Load<GlobalSoundsData>(GlobalSoundsData::kResourceName);
  auto world = Resources::Get().Load<WorldSoundsData>(WorldSoundsData::kResourceName);
  auto ambient = Resources::Get().Load<AmbientSoundsData>(AmbientSoundsData::kResourceName);
  ASSERT_TRUE(bank && global && world && ambient);
  std::vector<std::string> clips;
  // Collects the clip id of a row, or reports the missing row and carries on, so that one run
  // lists every gap in the three tables.
  auto need = [&](const AudioClipId* clip, const std::string& what) {
    if (!clip) {
      ADD_FAILURE() << what << " has no row";
    } else {
      clips.push_back(clip->id);
    }
  };
  // Ids are walked as integers from 1, leaving out the value 0, up to and including the named
  // enumerator. An id added after that enumerator is covered only once the bound is moved; the
  // same holds for the two loops below.
  for (int i = 1; i <= static_cast<int>(GlobalSFX::SharkNPCSaved); ++i)
    need(global->Clip(static_cast<GlobalSFX>(i)), "global sound " + std::to_string(i));
  for (int i = 1; i <= static_cast<int>(WorldSFX::SharkAttack); ++i)
    need(world->Clip(static_cast<WorldSFX>(i)), "world sound " + std::to_string(i));
  for (int i = 1; i <= static_cast<int>(AmbientSFX::Seagul); ++i)
    need(ambient->Clip(static_cast<AmbientSFX>(i)), "ambient sound " + std::to_string(i));
  for (const std::string& id : clips) {
    // A missing patch ends the test at once, unlike a missing row, because the next step
    // dereferences the pointer.
    const SoundPatch* patch = bank->Find(id);
    ASSERT_NE(patch, nullptr) << id << " is not in the sound bank";
    // The return value is not needed: a patch value that has to be mended shows up in the log,
    // which the loop below turns into failures.
    CheckedPatch(id, *patch);
  }
  for (const auto& line : log().Captured()) ADD_FAILURE() << line.text;
}

// Each shipped file read as another asset's type is refused, not filled with defaults.
TEST_F(ShippedSettingsAssetsTest, AShippedAssetReadAsAnotherKindIsRefused) {
  // The first test shows that this file loads as its own type, so null here comes from the
  // mismatch and not from a missing file. The message must name both kinds, first the one in the
  // file and then the one asked for.
  EXPECT_EQ(Resources::Get().Load<UpgradesScriptable>("NPCDrowningSettingsData"), nullptr);
  EXPECT_TRUE(log().Contains("is a \"NPCDrowningSettingsData\" asset, not \"UpgradesScriptable\"", LogLevel::Error));
  // The resource name comes from the getter, while the message shows the kind written in the
  // asset.
  EXPECT_EQ(Resources::Get().Load<NPCParameters_Data>(StaticScriptableGetter::kBoostersName), nullptr);
  EXPECT_TRUE(log().Contains("is a \"BoosterSettingsScriptable\" asset, not \"NPCParameters_Data\"", LogLevel::Error));
}

}  // namespace
}  // namespace tw
