/*
 * Checks how the state of building sites is saved to BuildingsList.json, read back and mended, and
 * how the registry answers questions about affordable sites and fences. A test usually writes a
 * save file, fills the list of sites, calls Load to build the scene from both, and then looks at
 * the sites, the log and the saved text. The save, the sites and any extra objects must be in
 * place before Load. Tests that load several times call Restart in between when the next round
 * needs a fresh engine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/DataFolder.h"
#include "tests/buildings/BuildingsFixture.h"

namespace tw {
namespace {

using testing::BuildingsTest;
using testing::Site;

class BuildingRegistryTest : public BuildingsTest {
 protected:
  // ASSERT_TRUE returns from this helper alone: a failed write marks the test as failed, but the
  // test body runs on.
  void WriteSave(const std::string& text) { ASSERT_TRUE(DataFolder::Get().WriteText("BuildingsList.json", text)); }
};

// Another program's file, in the exact format: compact, these members in this order.
TEST_F(BuildingRegistryTest, AFileInTheSavedFormatRestoresEverySiteAndIsWrittenBackFieldForField) {
  const std::string file =
      R"({"buildingsStateList":[)"
      R"({"uniqueID":"Bar1","moneyToBuild":25,"currentMoneyProgress":12,"isBuilded":false,"buildingType":0,"buildingStartedTime":0},)"
      R"({"uniqueID":"Tower1","moneyToBuild":30,"currentMoneyProgress":30,"isBuilded":true,"buildingType":0,"buildingStartedTime":0},)"
      R"({"uniqueID":"Gone","moneyToBuild":7,"currentMoneyProgress":1,"isBuilded":false,"buildingType":0,"buildingStartedTime":0}]})";
  WriteSave(file);
  // The layout and the file differ on purpose: New1 has no saved state, and the saved state "Gone"
  // has no site.
  sites = {Site("Bar1", "Bar", 0), Site("Tower1", "Watchtowers", 0), Site("New1", "Bar", 0)};
  Load();
  EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().currentMoneyProgress, 12);
  // The text shows what is left to pay: 25 - 12 = 13.
  EXPECT_EQ(SiteNamed("Bar1").moneyText->Text(), "13");
  EXPECT_TRUE(SiteNamed("Tower1").GetBuildingState().isBuilded);
  EXPECT_TRUE(SiteNamed("Tower1").doneBuilding->ActiveSelf());
  EXPECT_EQ(SavedText(), file) << "nothing is written at start";

  SiteNamed("Bar1").OnInteractionStart();
  SiteNamed("Bar1").OnInteractionEnd();  // a visit's end saves
  // The same text, with the new site's fresh state after the states of the file, the state of
  // the removed site kept.
  const std::string expected =
      file.substr(0, file.size() - 2) +
      R"(,{"uniqueID":"New1","moneyToBuild":25,"currentMoneyProgress":0,"isBuilded":false,"buildingType":0,"buildingStartedTime":0}]})";
  // The expected text is the old file without its last two characters, the closing "]}", followed
  // by the new entry and the same ending. Comparing whole strings also pins the order of the
  // members and the absence of spaces.
  EXPECT_EQ(SavedText(), expected);
}

TEST_F(BuildingRegistryTest, ASavedStateBelongsOnlyToTheSiteWithExactlyItsId) {
  // Bar10 stands before Bar1, so a lookup that accepted a prefix would give Bar1 the 20 of Bar10
  // instead of its own 5. The entries also leave out the kind and the start time, which a file may
  // do.
  WriteSave(
      R"({"buildingsStateList":[{"uniqueID":"Bar10","moneyToBuild":25,"currentMoneyProgress":20,"isBuilded":false},)"
      R"({"uniqueID":"Bar1","moneyToBuild":25,"currentMoneyProgress":5,"isBuilded":false}]})");
  sites = {Site("Bar1", "Bar", 0), Site("Bar10", "Bar", 0), Site("Bar", "Bar", 0)};
  Load();
  EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().currentMoneyProgress, 5);
  EXPECT_EQ(SiteNamed("Bar10").GetBuildingState().currentMoneyProgress, 20);
  EXPECT_EQ(SiteNamed("Bar").GetBuildingState().currentMoneyProgress, 0) << "a prefix of both takes neither";
  // Two states from the file and a fresh one for "Bar".
  EXPECT_EQ(Registry().listHolder.buildingsStateList.size(), 3u);
}

TEST_F(BuildingRegistryTest, ADamagedFileIsKeptAsideAndEverySiteStartsFresh) {
  // The data folder is not cleared between rounds, so the copies add up: one after the first
  // round, three after the last.
  int damagedSoFar = 0;
  // The three kinds of damage are text that breaks off, a document that is not an object, and an
  // id that is not a string. A bad id condemns the whole file, whereas a bad value in the other
  // fields tested further down costs only itself.
  for (const char* damaged :
       {"{\"buildingsStateList\":[{\"uniqueID\":", "[1,2,3]", "{\"buildingsStateList\":[{\"uniqueID\":5}]}"}) {
    SCOPED_TRACE(damaged);
    WriteSave(damaged);
    sites = {Site("Bar1", "Bar", 0)};
    Load();
    EXPECT_TRUE(log().Contains("kept aside as BuildingsList.json.corrupt", LogLevel::Error));
    // Each damaged file gets a copy of its own beside the others.
    const std::vector<std::string> copies = DataFolder::Get().AsideCopies("BuildingsList.json");
    ASSERT_EQ(copies.size(), static_cast<size_t>(++damagedSoFar));
    std::string aside;
    // The last name in the list is taken as the newest copy, and its text must be the damaged text
    // unchanged.
    ASSERT_TRUE(DataFolder::Get().ReadText(copies.back(), aside));
    EXPECT_EQ(aside, damaged);
    EXPECT_FALSE(DataFolder::Get().Exists("BuildingsList.json")) << "the old file is not overwritten";
    EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().currentMoneyProgress, 0);
    // A fresh state takes its price from the catalogue, where a bar costs 25.
    EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().moneyToBuild, 25);
    // The first save writes a good file beside the damaged copy.
    SiteNamed("Bar1").OnInteractionEnd();
    // Parsing the text again shows that the save made at the end of the visit is whole, and not
    // merely present.
    EXPECT_TRUE(FromJsonText<BuildingListHolder>(SavedText()).has_value());
    // Otherwise the next round could find this round's error in the log and pass without one of
    // its own.
    log().ClearCaptured();
  }
}

TEST_F(BuildingRegistryTest, AnErasedFileStartsFreshWithoutComplaint) {
  WriteSave("");
  sites = {Site("Bar1", "Bar", 0)};
  Load();
  EXPECT_FALSE(log().Contains("corrupt"));
  EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().moneyToBuild, 25);
}

TEST_F(BuildingRegistryTest, SavedNumbersOutsideWhatASiteHoldsAreBroughtBackWithAWarning) {
  WriteSave(R"({"buildingsStateList":[{"uniqueID":"Bar1","moneyToBuild":-4,"currentMoneyProgress":3},)"
            R"({"uniqueID":"Bar2","moneyToBuild":25,"currentMoneyProgress":-9}]})");
  sites = {Site("Bar1", "Bar", 0), Site("Bar2", "Bar", 0)};
  Load();
  // Each number is mended on its own: the price of -4 gives way to the catalogue's 25, and the
  // progress of -9 becomes 0.
  EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().moneyToBuild, 25);
  EXPECT_EQ(SiteNamed("Bar2").GetBuildingState().currentMoneyProgress, 0);
  EXPECT_TRUE(log().Contains("saved price -4", LogLevel::Warning));
}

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
    // This site is given no construction time, unlike Timed1 further down, so being fully paid has
    // to be enough to complete it.
    sites = {Site("Bar1", "Bar", 0)};
    Load();
    // Half a second of frames, in which the site has to complete with nobody paying or standing on
    // it.
    Step(30);
    EXPECT_TRUE(SiteNamed("Bar1").GetBuildingState().isBuilded);
    // The completion must reach the file too, or the next start would find the site unfinished
    // again.
    EXPECT_NE(SavedText().find(R"("isBuilded":true)"), std::string::npos);
    Restart();
  }
}

// One value that does not read costs that value alone: every other state, the stale state of a
// removed site included, comes back as saved, and the file is not set aside.
TEST_F(BuildingRegistryTest, OneBadValueCostsOnlyThatValueAndTheRestOfTheFileIsKept) {
  const std::string bar = R"({"uniqueID":"Bar2","moneyToBuild":25,"currentMoneyProgress":12,"isBuilded":false,"buildingType":0,"buildingStartedTime":0})";
  const std::string tower = R"({"uniqueID":"Tower1","moneyToBuild":30,"currentMoneyProgress":30,"isBuilded":true,"buildingType":0,"buildingStartedTime":0})";
  const std::string fence = R"({"uniqueID":"Fence1","moneyToBuild":20,"currentMoneyProgress":20,"isBuilded":true,"buildingType":0,"buildingStartedTime":0})";
  const std::string gone = R"({"uniqueID":"Gone","moneyToBuild":7,"currentMoneyProgress":1,"isBuilded":false,"buildingType":0,"buildingStartedTime":0})";
  // Replaces the first match only, and that match must exist: replace throws when find returns
  // npos. In the bar's state the first "12" is its progress, since the id and the price do not
  // contain those digits.
  const auto with = [](std::string state, const std::string& from, const std::string& to) {
    state.replace(state.find(from), from.size(), to);
    return state;
  };
  const struct {
    const char* name;
    std::string bar, tower, gone;
    const char* field;  // named in the warning
    int barProgress;
    size_t states;  // kept in the list
  } cases[] = {
      {"a built state's flag written as a number", bar, with(tower, "true", "0"), gone,
       "buildingsStateList[1].isBuilded", 12, 4},
      {"the kind nothing reads, of a removed site", bar, tower, with(gone, "\"buildingType\":0", "\"buildingType\":\"x\""),
       "buildingsStateList[3].buildingType", 12, 4},
      {"progress beyond any whole number", with(bar, "12", "1e20"), tower, gone,
       "buildingsStateList[0].currentMoneyProgress", 0, 4},
      {"a start time of the wrong kind", bar, with(tower, "\"buildingStartedTime\":0", "\"buildingStartedTime\":\"soon\""),
       gone, "buildingsStateList[1].buildingStartedTime", 12, 4},
      {"an entry that is no state", bar, tower, "7", "buildingsStateList[3]", 12, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The save holds a built first fence, so the stored zone index is set to agree with it.
    PlayerPrefs::SetInt("LastOpenedZoneIndex", 1);
    // The order bar, tower, fence, gone fixes the indices 0 to 3 that the expected warnings name.
    WriteSave(R"({"buildingsStateList":[)" + c.bar + "," + c.tower + "," + fence + "," + c.gone + "]}");
    sites = {Site("Bar2", "Bar", 1), Site("Tower1", "Watchtowers", 0), Site("Fence1", "Fence", 0, {}, 1)};
    Load();
    Step(30);
    EXPECT_TRUE(log().Contains(std::string("Save file BuildingsList.json: field \"") + c.field, LogLevel::Warning));
    EXPECT_FALSE(log().Contains("kept aside"));
    EXPECT_TRUE(DataFolder::Get().AsideCopies("BuildingsList.json").empty());
    // Progress of 1e20 does not fit and falls back to 0; in the other cases the bar keeps its 12.
    EXPECT_EQ(SiteNamed("Bar2").GetBuildingState().currentMoneyProgress, c.barProgress);
    // This holds even when the flag itself was unreadable, because 30 of 30 is paid and a full
    // site without its mark is restored as built.
    EXPECT_TRUE(SiteNamed("Tower1").GetBuildingState().isBuilded);
    EXPECT_TRUE(SiteNamed("Fence1").GetBuildingState().isBuilded);
    // Tower1 and Fence1 count. Bar2 is still unpaid, and the removed site has no building in the
    // scene.
    EXPECT_EQ(Registry().BuiltCount(), 2);
    EXPECT_EQ(MapManager::Instance()->LastOpenZone(), 1);
    // The entry that is just the number 7 is dropped, which leaves 3 states; a state with one bad
    // field stays in the list, which leaves 4.
    EXPECT_EQ(Registry().listHolder.buildingsStateList.size(), c.states);
    Restart();
  }
}

// A site completes in the step that fills it, so a full site saved without its mark was built:
// it comes back built, and what its completion did (a zone opened, safety points) is not done
// again. A timed site that lost its start begins its construction again instead.
TEST_F(BuildingRegistryTest, AFullyPaidSiteThatLostItsMarkIsRestoredNotBuiltAgain) {
  PlayerPrefs::SetInt("LastOpenedZoneIndex", 1);
  // The entries leave isBuilded out altogether, unlike the explicit false of the sites that
  // complete at start.
  WriteSave(R"({"buildingsStateList":[)"
            R"({"uniqueID":"Tower1","moneyToBuild":30,"currentMoneyProgress":30},)"
            R"({"uniqueID":"Fence1","moneyToBuild":20,"currentMoneyProgress":20},)"
            R"({"uniqueID":"Timed1","moneyToBuild":25,"currentMoneyProgress":25}]})");
  sites = {Site("Tower1", "Watchtowers", 0), Site("Fence1", "Fence", 0, {}, 1), Site("Timed1", "Bar", 0, {}, 0, 60),
           Site("Bar2", "Bar", 1)};
  // The first frame is held back so that the subscriptions below are in place before it; an event
  // raised in that frame would otherwise go uncounted.
  Load(/*firstFrame=*/false);
  int safety = 0, completed = 0;
  Subscriptions subs;
  subs += BuildingController::OnSafetyBuildingBuilded.Subscribe([&](int) { ++safety; });
  subs += BuildingController::OnAnyBuildingBuilded.Subscribe([&] { ++completed; });
  Step(30);
  EXPECT_TRUE(SiteNamed("Tower1").GetBuildingState().isBuilded);
  EXPECT_TRUE(SiteNamed("Fence1").GetBuildingState().isBuilded);
  EXPECT_FALSE(SiteNamed("Tower1").IsGrowing());
  EXPECT_EQ(safety, 0);
  EXPECT_EQ(completed, 0);
  // The stored index was already 1, so a fence that was built a second time would show here or in
  // the counters above.
  EXPECT_EQ(MapManager::Instance()->LastOpenZone(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenedZoneIndex"), 1);
  EXPECT_TRUE(log().Contains("Building site 'Fence1' is fully paid but not marked built; restoring it as built",
                             LogLevel::Warning));
  // Timed1 is just as fully paid, but it has a construction time of 60 and no saved start, so it
  // is growing again and not yet built.
  const BuildingState& timed = SiteNamed("Timed1").GetBuildingState();
  EXPECT_FALSE(timed.isBuilded);
  EXPECT_TRUE(timed.IsBuildingStarted());
  // The mended states are written back.
  const auto saved = FromJsonText<BuildingListHolder>(SavedText());
  ASSERT_TRUE(saved.has_value());
  // The states are looked up by their place in the file, as saving keeps the order they were read
  // in.
  EXPECT_TRUE(saved->buildingsStateList[0].isBuilded);
  EXPECT_TRUE(saved->buildingsStateList[1].isBuilded);
  EXPECT_NE(saved->buildingsStateList[2].buildingStartedTime, 0);
}

TEST_F(BuildingRegistryTest, RestartAfterPayingHalfKeepsTheRemainderAndThePriceOfTheTime) {
  sites = {Site("Bar1", "Bar", 0)};
  Load();
  MoneyGlobalController::SetMoney(12);
  // Standing on the site pays in all 12 coins, which leaves 25 - 12 = 13.
  Stand(SiteNamed("Bar1"), 100);
  Restart();
  catalogueJson = std::string(testing::kTestCatalogue);
  // The text "price": 25 is 11 characters long, and its first occurrence is raised to 90. The list
  // of sites is still the one set above, because Restart leaves it alone.
  catalogueJson.replace(catalogueJson.find("\"price\": 25"), 11, "\"price\": 90");
  Load();
  // The price saved with the state wins over the catalogue's new one; with 90 the text would read
  // 78.
  EXPECT_EQ(SiteNamed("Bar1").GetBuildingState().moneyToBuild, 25);
  EXPECT_EQ(SiteNamed("Bar1").moneyText->Text(), "13");
}

TEST_F(BuildingRegistryTest, TheNearestAffordableSitePassesOverACloserOneThatCostsMore) {
  sites = {Site("Restaurant1", "Restaurant", 0, {2, 0, 0}), Site("Bar1", "Bar", 0, {9, 0, 0}),
           Site("Bar2", "Bar", 0, {15, 0, 0})};
  Load();
  GameObject& player = scene().CreateObject("Player");
  MoneyGlobalController::SetMoney(30);  // the restaurant costs 40, a bar 25
  // With the player at the origin the restaurant is nearest, 2 away, but too dear for 30. Of the
  // two affordable bars, the one at 9 beats the one at 15.
  EXPECT_EQ(Registry().ShowNearestAviableBuilding(&player.transform()), &SiteNamed("Bar1").transform());
  MoneyGlobalController::SetMoney(10);
  // Neither 40 nor 25 can be paid with 10, and the answer is then null, which callers have to
  // expect.
  EXPECT_EQ(Registry().ShowNearestAviableBuilding(&player.transform()), nullptr);
  // What is left to pay counts, not the price.
  SiteNamed("Restaurant1").GetBuildingState().currentMoneyProgress = 35;
  // The restaurant now needs only 40 - 35 = 5, which 10 covers, so the nearest site is chosen
  // again.
  EXPECT_EQ(Registry().ShowNearestAviableBuilding(&player.transform()), &SiteNamed("Restaurant1").transform());
}

TEST_F(BuildingRegistryTest, ZoneChecksAndTheBadFenceNumber) {
  sites = {Site("Bar1", "Bar", 0), Site("Bar2", "Bar", 1)};
  Load();
  // Fences count from 1 and zones from 0: fence 1 waits for Bar1 in zone 0, and fence 2 for Bar2
  // in zone 1.
  EXPECT_FALSE(Registry().IsFenceAviableToUnlock(1));
  EXPECT_FALSE(Registry().IsFenceAviableToUnlock(2));
  // Bar1 and Bar2 are both still unbuilt here, so the check looks at the fence's own zone and not
  // at the zones before it.
  EXPECT_TRUE(Registry().IsFenceAviableToUnlock(3)) << "no third-zone sites: the third zone is done";
  EXPECT_FALSE(Registry().IsFenceAviableToUnlock(4));
  EXPECT_TRUE(log().Contains("incorrect fence ID, must be: [1, 2, 3]", LogLevel::Error));
  Complete(SiteNamed("Bar1"));
  // Bar1 was the only site of zone 0, so completing it is enough.
  EXPECT_TRUE(Registry().IsFenceAviableToUnlock(1));
}

TEST_F(BuildingRegistryTest, AChildWithoutASiteIsSkippedWithAnError) {
  sites = {Site("Bar1", "Bar", 0)};
  // Adds a plain object under the Buildings parent while the scene is being made, so the registry
  // meets a child without the component it collects.
  extra = [](Scene& scene) { scene.CreateObject("Stray", scene.Find("Buildings")); };
  Load();
  EXPECT_TRUE(log().Contains("no BuildingController component on building in Buildings parent", LogLevel::Error));
  // Only Bar1 is listed: the stray child leaves no empty entry that later loops over the list
  // would trip on.
  EXPECT_EQ(Registry().buildingControllersList.size(), 1u);
}

}  // namespace
}  // namespace tw
