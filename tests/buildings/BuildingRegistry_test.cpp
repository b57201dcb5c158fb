/*
 * Checks how the registry matches saved states to sites, repairs or sets aside bad data, writes
 * states back, and answers which site is nearest within budget and whether a zone is finished. A
 * typical test puts text into BuildingsList.json, fills `sites`, calls Load(), then compares the
 * live site states, the log and the file. The save and the site list must be in place before
 * Load(), because the scene is built and restored from them there. The data folder outlives
 * Restart() and repeated loads, so a later load sees what an earlier one left.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Transform.h"
#include "platform/storage/DataFolder.h"
#include "tests/buildings/BuildingsFixture.h"

namespace tw {
namespace {

using testing::BuildingsTest;
using testing::Site;

class BuildingRegistryTest : public BuildingsTest {
 protected:
  // ASSERT_TRUE returns from this helper only: a failed write marks the test as failed, but the
  // calling test goes on.
  void WriteSave(const std::string& text) { ASSERT_TRUE(DataFolder::Get().WriteText("BuildingsList.json", text)); }
};

// Another program's file, in the exact format: compact, these members in this order.
TEST_F(BuildingRegistryTest, AFileInTheSavedFormatRestoresEverySiteAndIsWrittenBackFieldForField) {
  // One half-paid site, one built site and one whose id no site in the scene has. The text is
  // spelled out rather than serialized, so a renamed or reordered member fails the comparison.
  const std::string file =
      R"({"buildingsStateList":[)"
      R"({"uniqueID":"Bar1","moneyToBuild":25,"currentMoneyProgress":12,"isBuilded":false,"buildingType":0,"buildingStartedTime":0},)"
      R"({"uniqueID":"Tower1","moneyToBuild":30,"currentMoneyProgress":30,"isBuilded":true,"buildingType":0,"buildingStartedTime":0},)"
      R"({"uniqueID":"Gone","moneyToBuild":7,"currentMoneyProgress":1,"isBuilded":false,"buildingType":0,"buildingStartedTime":0}]})";
  WriteSave(file);
  sites = {Site("Bar1", "Bar", 0), Site("Tower1", "Watchtowers", 0), Site("New1", "Bar", 0)};
  Load();
  EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().currentMoneyProgress, 12);
  // The label shows what is left to pay: 25 - 12 = 13.
  EXPECT_EQ(SiteNamed("Bar1").moneyText->Text(), "13");
  EXPECT_TRUE(SiteNamed("Tower1").GetBuildingState().isBuilded);
  EXPECT_TRUE(SiteNamed("Tower1").doneBuilding->ActiveSelf());
  EXPECT_EQ(SavedText(), file) << "nothing is written at start";

  // The visit has no OnInteracting() between start and end, so no money moves and Bar1 must be
  // saved with the same progress of 12.
  SiteNamed("Bar1").OnInteractionStart();
  SiteNamed("Bar1").OnInteractionEnd();  // a visit's end saves
  // The same text, with the new site's fresh state after the states of the file, the state of
  // the removed site kept.
  const std::string expected =
      file.substr(0, file.size() - 2) +
      R"(,{"uniqueID":"New1","moneyToBuild":25,"currentMoneyProgress":0,"isBuilded":false,"buildingType":0,"buildingStartedTime":0}]})";
  // The last two characters, `]}`, were cut from the file so that New1 follows Gone inside the
  // array. Its price of 25 comes from the catalogue's Bar entry.
  EXPECT_EQ(SavedText(), expected);
}

// Bar1 is a prefix of Bar10, and Bar10 comes first in the file, so a lookup by prefix or substring
// would hand Bar1 the 20 that belongs to Bar10.
TEST_F(BuildingRegistryTest, ASavedStateBelongsOnlyToTheSiteWithExactlyItsId) {
  WriteSave(
      R"({"buildingsStateList":[{"uniqueID":"Bar10","moneyToBuild":25,"currentMoneyProgress":20,"isBuilded":false},)"
      R"({"uniqueID":"Bar1","moneyToBuild":25,"currentMoneyProgress":5,"isBuilded":false}]})");
  sites = {Site("Bar1", "Bar", 0), Site("Bar10", "Bar", 0), Site("Bar", "Bar", 0)};
  Load();
  EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().currentMoneyProgress, 5);
  EXPECT_EQ(SiteNamed("Bar10").GetBuildingState().currentMoneyProgress, 20);
  EXPECT_EQ(SiteNamed("Bar").GetBuildingState().currentMoneyProgress, 0) << "a prefix of both takes neither";
  // Two states from the file and one fresh state for Bar. A matched site must not add a second
  // entry.
  EXPECT_EQ(Registry().listHolder.buildingsStateList.size(), 3u);
}

// Three kinds of damage: text that breaks off, valid JSON that is an array instead of an object,
// and a member of the wrong type. All must end the same way.
TEST_F(BuildingRegistryTest, ADamagedFileIsKeptAsideAndEverySiteStartsFresh) {
  int damagedSoFar = 0;
  for (const char* damaged :
       {"{\"buildingsStateList\":[{\"uniqueID\":", "[1,2,3]", "{\"buildingsStateList\":[{\"uniqueID\":5}]}"}) {
    SCOPED_TRACE(damaged);
    WriteSave(damaged);
    sites = {Site("Bar1", "Bar", 0)};
    Load();
    EXPECT_TRUE(log().Contains("kept aside as BuildingsList.json.corrupt", LogLevel::Error));
    // Each damaged file gets a copy of its own beside the others.
    const std::vector<std::string> copies = DataFolder::Get().AsideCopies("BuildingsList.json");
    // The data folder is kept between rounds, so the copies add up to 1, 2 and 3. This has to be
    // an ASSERT, since back() on an empty vector below would be undefined.
    ASSERT_EQ(copies.size(), static_cast<size_t>(++damagedSoFar));
    std::string aside;
    ASSERT_TRUE(DataFolder::Get().ReadText(copies.back(), aside));
    EXPECT_EQ(aside, damaged);
    EXPECT_FALSE(DataFolder::Get().Exists("BuildingsList.json")) << "the old file is not overwritten";
    EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().currentMoneyProgress, 0);
    EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().moneyToBuild, 25);
    // The first save writes a good file beside the damaged copy.
    SiteNamed("Bar1").OnInteractionEnd();
    EXPECT_TRUE(FromJsonText<BuildingListHolder>(SavedText()).has_value());
    // Without this, the error logged in this round would satisfy the log check of the next one.
    log().ClearCaptured();
  }
}

TEST_F(BuildingRegistryTest, AnErasedFileStartsFreshWithoutComplaint) {
  WriteSave("");
  sites = {Site("Bar1", "Bar", 0)};
  Load();
  // An erased file must not take the damaged-file path, yet the site still gets its price of 25
  // from the catalogue.
  EXPECT_FALSE(log().Contains("corrupt"));
  EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().moneyToBuild, 25);
}

TEST_F(BuildingRegistryTest, SavedNumbersOutsideWhatASiteHoldsAreBroughtBackWithAWarning) {
  WriteSave(R"({"buildingsStateList":[{"uniqueID":"Bar1","moneyToBuild":-4,"currentMoneyProgress":3},)"
            R"({"uniqueID":"Bar2","moneyToBuild":25,"currentMoneyProgress":-9}]})");
  sites = {Site("Bar1", "Bar", 0), Site("Bar2", "Bar", 0)};
  Load();
  // A negative price is replaced by the catalogue's 25, and a negative progress goes back to 0.
  EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().moneyToBuild, 25);
  EXPECT_EQ(SiteNamed("Bar2").GetBuildingState().currentMoneyProgress, 0);
  EXPECT_TRUE(log().Contains("saved price -4", LogLevel::Warning));
}

// Both saves hold 25 paid of 25 with isBuilded false. No payment is left to trigger the
// completion, so the start itself has to do it.
TEST_F(BuildingRegistryTest, AFullyPaidSiteThatNeverCompletedCompletesAtStart) {
  const struct {
    const char* name;
    const char* saved;
  } cases[] = {
      {"saved between the last payment and its completion",
       R"({"buildingsStateList":[{"uniqueID":"Bar1","moneyToBuild":25,"currentMoneyProgress":25,"isBuilded":false}]})"},
      // Growing on a timer the site no longer has (the layout dropped it): nothing would finish it.
      {"saved under a timed construction the site no longer has",
       R"({"buildingsStateList":[{"uniqueID":"Bar1","moneyToBuild":25,"currentMoneyProgress":25,"isBuilded":false,)"
       R"("buildingStartedTime":639337181462783272}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSave(c.saved);
    sites = {Site("Bar1", "Bar", 0)};
    Load();
    Step(30);
    EXPECT_TRUE(SiteNamed("Bar1").GetBuildingState().isBuilded);
    // The completion must also reach the file, although nobody visits the site.
    EXPECT_NE(SavedText().find(R"("isBuilded":true)"), std::string::npos);
    Restart();
  }
}

TEST_F(BuildingRegistryTest, RestartAfterPayingHalfKeepsTheRemainderAndThePriceOfTheTime) {
  sites = {Site("Bar1", "Bar", 0)};
  Load();
  // With steps of 10, a wallet of 12 pays 10 and then 2, which leaves 25 - 12 = 13.
  MoneyGlobalController::SetMoney(12);
  Stand(SiteNamed("Bar1"), 100);
  Restart();
  catalogueJson = std::string(testing::kTestCatalogue);
  // 11 is the length of `"price": 25`, and the first match is the Bar entry. If the catalogue's
  // spacing changes, find() returns npos and replace() throws.
  catalogueJson.replace(catalogueJson.find("\"price\": 25"), 11, "\"price\": 90");
  Load();
  EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().moneyToBuild, 25);
  EXPECT_EQ(SiteNamed("Bar1").moneyText->Text(), "13");
}

TEST_F(BuildingRegistryTest, TheNearestAffordableSitePassesOverACloserOneThatCostsMore) {
  // The sites stand 2, 9 and 15 along x. With 30 coins the closest costs too much, and the nearer
  // of the two bars must win.
  sites = {Site("Restaurant1", "Restaurant", 0, {2, 0, 0}), Site("Bar1", "Bar", 0, {9, 0, 0}),
           Site("Bar2", "Bar", 0, {15, 0, 0})};
  Load();
  GameObject& player = scene().CreateObject("Player");
  MoneyGlobalController::SetMoney(30);  // the restaurant costs 40, a bar 25
  EXPECT_EQ(Registry().ShowNearestAviableBuilding(&player.transform()), &SiteNamed("Bar1").transform());
  MoneyGlobalController::SetMoney(10);
  EXPECT_EQ(Registry().ShowNearestAviableBuilding(&player.transform()), nullptr);
  // What is left to pay counts, not the price.
  SiteNamed("Restaurant1").GetBuildingState().currentMoneyProgress = 35;
  // The restaurant now needs only 40 - 35 = 5, which 10 coins cover, while each bar still needs
  // 25.
  EXPECT_EQ(Registry().ShowNearestAviableBuilding(&player.transform()), &SiteNamed("Restaurant1").transform());
}

TEST_F(BuildingRegistryTest, ZoneChecksAndTheBadFenceNumber) {
  sites = {Site("Bar1", "Bar", 0), Site("Bar2", "Bar", 1)};
  Load();
  // Fence n asks about zone index n - 1: fence 1 about Bar1's zone 0, fence 2 about Bar2's zone 1.
  // A zone without sites counts as finished, and a number outside 1 to 3 gives false and an error.
  EXPECT_FALSE(Registry().IsFenceAviableToUnlock(1));
  EXPECT_FALSE(Registry().IsFenceAviableToUnlock(2));
  EXPECT_TRUE(Registry().IsFenceAviableToUnlock(3)) << "no third-zone sites: the third zone is done";
  EXPECT_FALSE(Registry().IsFenceAviableToUnlock(4));
  EXPECT_TRUE(log().Contains("incorrect fence ID, must be: [1, 2, 3]", LogLevel::Error));
  Complete(SiteNamed("Bar1"));
  EXPECT_TRUE(Registry().IsFenceAviableToUnlock(1));
}

TEST_F(BuildingRegistryTest, AChildWithoutASiteIsSkippedWithAnError) {
  sites = {Site("Bar1", "Bar", 0)};
  // `extra` runs after the sites are built, so the registry's object has one real site and then
  // this bare child.
  extra = [](Scene& scene) { scene.CreateObject("Stray", scene.Find("Buildings")); };
  Load();
  EXPECT_TRUE(log().Contains("no BuildingController component on building in Buildings parent", LogLevel::Error));
  // The stray child must not leave an entry in the list, not even an empty one.
  EXPECT_EQ(Registry().buildingControllersList.size(), 1u);
}

}  // namespace
}  // namespace tw
