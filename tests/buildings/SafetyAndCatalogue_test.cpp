/*
 * Checks the safety score with its levels and bar, the catalogue of building kinds, and the
 * building popup. Safety tests call Make, which stores a score and then starts a manager that
 * reads it; they change the score by calls or raised events and read back the level, the store and
 * the bar. Catalogue tests look up records in a copy parsed anew for each test, and check both the
 * fallback values and what is logged. The popup test counts the signals that showing and hiding
 * raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "buildings/BuildingPopup.h"
#include "buildings/BuildingSettingsScriptable.h"
#include "buildings/SafetyBarController.h"
#include "buildings/SafetyData.h"
#include "buildings/SafetyManager.h"
#include "core/PauseSignals.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/buildings/BuildingsFixture.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::GameTest;

class SafetyTest : public GameTest {
 protected:
  // Local events in place of the game's own sources; Make connects them to the manager.
  StaticEvent<bool> saved;
  StaticEvent<> drowned;

  // The table holds the points each level costs, not totals: 0, 50, 100 add up to the running sums
  // 0, 50, 150. The score is stored first because the manager reads it when it starts.
  SafetyManager& Make(int storedScore, std::vector<int> table = {0, 50, 100}) {
    PlayerPrefs::SetInt("SAFETY_SCORE", storedScore);
    auto data = std::make_shared<SafetyData>();
    data->safetyScoresPerLevel = std::move(table);
    GameObject& o = scene().CreateObject("Safety");
    // Kept inactive until the data and the sources are set, so the manager does not start without
    // them.
    o.SetActive(false);
    auto& manager = o.AddComponent<SafetyManager>();
    manager.safetyData = data;
    // The subscriptions go into the collection the manager hands in, so it can drop them when it
    // is disabled.
    manager.subscribeSources = [this](SafetyManager& m, Subscriptions& subs) {
      subs += saved.Subscribe([&m](bool d) { m.OnNPCSavedOnBeach(d); });
      subs += drowned.Subscribe([&m] { m.OnNPCDrowned(); });
    };
    // Activating starts the manager at once: tests read the score straight after Make, without a
    // Step.
    o.SetActive(true);
    return manager;
  }
};

TEST_F(SafetyTest, TheScoreStaysWithin0And9999AndTheStoreHoldsWhatTheManagerUses) {
  struct Case {
    int start;
    int change;  // added when positive, removed when negative
    // Past the ends the result sticks: 9998 + 5 would be 10003 and gives 9999, 2 - 3 would be -1
    // and gives 0.
    int expected;
  } cases[] = {{9998, 5, 9999}, {2, -3, 0}, {0, -1, 0}, {9999, 1, 9999}, {40, 5, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    SafetyManager& m = Make(c.start);
    if (c.change > 0)
      m.AddSafetyScore(c.change);
    else
      m.RemoveSafetyScore(-c.change);
    EXPECT_EQ(m.CurrentSafetyScore, c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt("SAFETY_SCORE"), c.expected);
    // Removes this round's manager before the next Make, so that two never listen or write the
    // score together.
    scene().Destroy(m.gameObject());
    Step();
  }
}

TEST_F(SafetyTest, AStoredScoreOutOfRangeIsClampedAtStart) {
  SafetyManager& m = Make(12000);
  EXPECT_EQ(m.CurrentSafetyScore, 9999);
  EXPECT_TRUE(log().Contains("outside 0..9999", LogLevel::Warning));
}

// The score runs 10, 12, 13, 10, 17: a rescue raised with false adds 2, one raised with true adds
// 1, a drowning takes 3, and a building adds the value it is raised with.
TEST_F(SafetyTest, RescuesAddDrowningsRemoveAndSafetyBuildingsAdd) {
  SafetyManager& m = Make(10);
  std::vector<std::pair<int, int>> updates;
  Subscription s = m.OnSafetyScoreUpdate.Subscribe([&](int level, int score) { updates.push_back({level, score}); });
  saved.Raise(false);
  EXPECT_EQ(m.CurrentSafetyScore, 12);
  saved.Raise(true);
  EXPECT_EQ(m.CurrentSafetyScore, 13);
  drowned.Raise();
  EXPECT_EQ(m.CurrentSafetyScore, 10);
  // A static event that Make does not connect, so the manager has to subscribe to it by itself.
  BuildingController::OnSafetyBuildingBuilded.Raise(7);
  EXPECT_EQ(m.CurrentSafetyScore, 17);
  // One update for each of the four events.
  EXPECT_EQ(updates.size(), 4u);
  // Disabled, it hears nothing.
  m.SetEnabled(false);
  saved.Raise(false);
  EXPECT_EQ(m.CurrentSafetyScore, 17);
}

// The level is the number of running sums the score has reached: 49 reaches only 0 and gives level
// 1, 50 gives 2, 150 gives 3. It is not kept once earned, so 149 falls back to 2.
TEST_F(SafetyTest, LevelsStartAtOneAndReachingARunningSumExactlyRaisesTheLevel) {
  SafetyManager& m = Make(0);  // sums 0, 50, 150
  EXPECT_EQ(m.AccumulatedScoresForNextLevelList, (std::vector<int>{0, 50, 150}));
  EXPECT_EQ(m.CurrentSafetyLevel(), 1);
  m.AddSafetyScore(49);
  EXPECT_EQ(m.CurrentSafetyLevel(), 1);
  m.AddSafetyScore(1);
  EXPECT_EQ(m.CurrentSafetyLevel(), 2);
  m.AddSafetyScore(100);
  EXPECT_EQ(m.CurrentSafetyLevel(), 3);
  m.RemoveSafetyScore(1);
  EXPECT_EQ(m.CurrentSafetyLevel(), 2);
}

// At 70 the level is 2, which begins at 50, so the bar shows 20 of the 100 that the next level
// costs, a fill of 0.2.
TEST_F(SafetyTest, TheBarMeasuresWithinTheLevelAndKeepsTheLastEntryAtTheTop) {
  SafetyManager& m = Make(70);
  GameObject& barObject = scene().CreateObject("Bar");
  barObject.SetActive(false);
  auto& bar = barObject.AddComponent<SafetyBarController>();
  bar.levelText = &scene().CreateObject("Level", &barObject).AddComponent<Label>();
  bar.safetyScoreText = &scene().CreateObject("Score", &barObject).AddComponent<Label>();
  bar.fillerImageRect = &scene().CreateObject("Fill", &barObject).AddComponent<RectTransform>();
  barObject.SetActive(true);
  Step();
  EXPECT_EQ(bar.levelText->Text(), "2");
  EXPECT_EQ(bar.safetyScoreText->Text(), "20/100");
  EXPECT_FLOAT_EQ(bar.fillerImageRect->anchorMax.x, 0.2f);
  // No level follows the third, so the bar goes on measuring from 50 against the last entry, 100:
  // 200 - 50 = 150. The fill of 1.5 is not capped. The labels change without a Step.
  m.AddSafetyScore(130);  // 200: level 3, measured against the last entry
  EXPECT_EQ(bar.levelText->Text(), "3");
  EXPECT_EQ(bar.safetyScoreText->Text(), "150/100");
  EXPECT_FLOAT_EQ(bar.Fill(), 1.5f);
}

TEST_F(SafetyTest, ClearingStoresZero) {
  SafetyManager& m = Make(80);
  m.ClearSafetyScore();
  EXPECT_EQ(m.CurrentSafetyScore, 0);
  // The fallback -1 tells a stored 0 from a key that was removed.
  EXPECT_EQ(PlayerPrefs::GetInt("SAFETY_SCORE", -1), 0);
  EXPECT_EQ(m.CurrentSafetyLevel(), 1);
}

class CatalogueTest : public GameTest {
 protected:
  // A copy of its own for each test, since gtest makes a new fixture every time; tests may change
  // the records freely.
  BuildingSettingsScriptable catalogue = *FromJsonText<BuildingSettingsScriptable>(testing::kTestCatalogue);
};

TEST_F(CatalogueTest, LookupsTakeTheFirstRecordAndFallBackWithAnError) {
  EXPECT_EQ(catalogue.GetBuildingPrice(BuildingType::Bar), 25) << "the first of two Bar records";
  EXPECT_EQ(catalogue.GetIncomeValue(BuildingType::Bar), 5);
  EXPECT_EQ(catalogue.GetBuildingInfo(BuildingType::Bar).name, "Bar");
  EXPECT_FALSE(log().Contains("cant find value"));
  // A kind that is missing.
  EXPECT_EQ(catalogue.GetBuildingPrice(BuildingType::Soda), 100);
  EXPECT_EQ(catalogue.GetDescription(BuildingType::Soda), "New type of building!");
  EXPECT_EQ(catalogue.GetSafetyValue(BuildingType::Soda), 0);
  EXPECT_EQ(catalogue.GetRawSprite(BuildingType::Soda), "");
  // Four lookups missed above but three errors are logged, so not every fallback reports itself.
  EXPECT_EQ(log().Count("cant find value with current building type in list of buildings information"), 3);
  // The result alone does not show that the lookup missed; a caller has to compare its
  // buildingType with the kind asked for.
  EXPECT_EQ(catalogue.GetBuildingInfo(BuildingType::Soda).name, "Bar") << "silently the first record";
}

TEST_F(CatalogueTest, APriceOfZeroSellsForAHundredAndAnEmptyRecordCountsAsMissing) {
  for (int price : {0, -20}) {
    // The front record is the Bar that lookups find first, so changing it changes the price they
    // see.
    catalogue.buildingInfoList.front().price = price;
    EXPECT_EQ(catalogue.GetBuildingPrice(BuildingType::Bar), 100);
  }
  // One warning for each of the two lookups; the price in the record itself stays as it was.
  EXPECT_EQ(log().Count("Bar costs"), 2);
  EXPECT_TRUE(log().Contains("Bar costs -20; sold for 100 instead", LogLevel::Warning));
  // A default-made record goes to the front, where a search meets it first, and still the lookup
  // ends in the error and an income of 0.
  catalogue.buildingInfoList.insert(catalogue.buildingInfoList.begin(), BuildingInfo{});
  EXPECT_EQ(catalogue.GetIncomeValue(BuildingType::SimpleBuilding), 0);
  EXPECT_TRUE(log().Contains("cant find value", LogLevel::Error));
}

// The key is a fixed prefix followed by the kind's name, so renaming a kind would lose its saved
// flag.
TEST_F(CatalogueTest, TheDiscoveredFlagIsAPreferenceKeyThatSurvivesARestart) {
  EXPECT_EQ(BuildingSettingsScriptable::NameConstructor(BuildingType::Sunbeds_Umbrellas),
            "TypeOfBuildingHasAlreadyBeenBuiltSunbeds_Umbrellas");
  EXPECT_FALSE(BuildingSettingsScriptable::WasBuildingTypeDiscovered(BuildingType::Restaurant));
  BuildingSettingsScriptable::SaveDiscoveryOfCurrentBuildingType(BuildingType::Restaurant);
  Restart();
  EXPECT_TRUE(BuildingSettingsScriptable::WasBuildingTypeDiscovered(BuildingType::Restaurant));
  EXPECT_EQ(PlayerPrefs::GetInt("TypeOfBuildingHasAlreadyBeenBuiltRestaurant"), 1);
  BuildingSettingsScriptable::PrintDiscoveryStatus(BuildingType::Restaurant);
  EXPECT_TRUE(log().Contains("Type:Restaurant Status:True", LogLevel::Info));
  BuildingSettingsScriptable::SetDiscoveryToZero(BuildingType::Restaurant);
  EXPECT_FALSE(BuildingSettingsScriptable::WasBuildingTypeDiscovered(BuildingType::Restaurant));
}

TEST_F(CatalogueTest, TheShippedCatalogueHasEveryKindWithAPriceAndAnIcon) {
  // Reads the real assets from the source tree instead of the test catalogue.
  Resources::Get().SetRoot(std::string(TIDEWATCH_SOURCE_DIR) + "/assets/resources");
  auto shipped = Resources::Get().Load<BuildingSettingsScriptable>("BuildingsSettingsComponent");
  ASSERT_NE(shipped, nullptr);
  for (int i = 0; i < kBuildingTypeCount; ++i) {
    const auto type = static_cast<BuildingType>(i);
    SCOPED_TRACE(std::string(BuildingTypeName(type)));
    // Needed because a missing kind would silently return the first record, whose price and name
    // could pass.
    EXPECT_EQ(shipped->GetBuildingInfo(type).buildingType, type);
    EXPECT_FALSE(shipped->GetRawSprite(type).empty());
    // Takes the price from the record, since GetBuildingPrice would turn 0 or less into 100 and
    // hide it.
    EXPECT_GT(shipped->GetBuildingInfo(type).price, 0);
  }
  EXPECT_FALSE(log().Contains("cant find value"));
}

class PopupTest : public GameTest {};

TEST_F(PopupTest, ShowingFillsTheCardAndRaisesTheOpeningEachTimeClosingRaisesTheClosingOnce) {
  GameObject& o = scene().CreateObject("Popup");
  auto& popup = o.AddComponent<BuildingPopup>();
  GameObject& card = scene().CreateObject("Card", &o);
  card.SetActive(false);
  popup.activeObjects.push_back(&card);
  popup.nameText = &scene().CreateObject("Name", &o).AddComponent<Label>();
  int opened = 0, closed = 0;
  Subscription a = PauseSignals::BuildingPopupOpen.Subscribe([&] { ++opened; });
  Subscription b = PauseSignals::BuildingPopupClosed.Subscribe([&] { ++closed; });
  popup.ShowPopup("pic", "d", "First", "t", "OK");
  popup.ShowPopup("pic", "d", "Second", "t", "OK");
  // Showing again while the card is already open raises the signal again, and the newer text
  // replaces the older.
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(card.ActiveSelf());
  EXPECT_EQ(popup.nameText->Text(), "Second");
  popup.HidePopup();
  popup.HidePopup();
  // The second HidePopup finds nothing open and raises nothing.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(card.ActiveSelf());
}

}  // namespace
}  // namespace tw
