/*
 * Follows single sites through payment, completion, growth, fences, popups and restoring. Standing
 * in a site drives OnInteracting(), which takes coins in timed steps; the last payment sets
 * isBuilded, the model then grows over several frames, and only after that are the completion
 * events raised. Payment therefore needs physics steps while growth needs frames, which is why
 * tests combine Stand() with Step(). Listeners on static events are attached after Load(), since a
 * scene load drops them, and tests that care about the very first frame load without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/BuildingMoneyProduce.h"
#include "buildings/FenceBuildingComponent.h"
#include "core/PauseSignals.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Label.h"
#include "tests/buildings/BuildingsFixture.h"

namespace tw {
namespace {

using testing::BuildingsTest;
using testing::Site;

// Records the title of each popup opened while it listens. The title is read inside the callback,
// so the popup must have its text before it raises the event. The callback captures `this`, so an
// instance must not be copied or moved. Create it after Load(), or the scene load drops the
// subscription.
struct Popups {
  std::vector<std::string> titles;
  Subscription sub;
  explicit Popups() {
    sub = BuildingPopup::OnPopupOpen.Subscribe([this] {
      if (BuildingPopup* p = BuildingPopup::Instance()) titles.push_back(p->popupName ? p->popupName->Text() : "?");
    });
  }
};

class BuildingSiteTest : public BuildingsTest {};

TEST_F(BuildingSiteTest, PaysInStepsOfAtMostMoneyPerJobAndCompletesOnTheLast) {
  // Price 25, 10 per step, a step every 0.1 s of standing (five physics steps and a bit).
  sites = {Site("Bar1", "Bar", 0)};
  Load();
  BuildingController& bar = SiteNamed("Bar1");
  MoneyGlobalController::SetMoney(100);
  std::vector<int> paid;
  Subscription spent = MoneyGlobalController::OnMoneySpent.Subscribe([&](int amount, std::string_view reason) {
    paid.push_back(amount);
    EXPECT_EQ(reason, "buy_building");
  });
  bar.OnInteractionStart();
  // Three payments at about six steps each take some 18 calls. The limit of 30 leaves room and
  // still ends the loop if the site never completes.
  for (int i = 0; i < 30 && !bar.GetBuildingState().isBuilded; ++i) bar.OnInteracting();
  // The last step takes only what is left, 25 - 20 = 5, so the wallet ends at 100 - 25 = 75.
  EXPECT_EQ(paid, (std::vector<int>{10, 10, 5}));
  EXPECT_TRUE(bar.GetBuildingState().isBuilded);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 75);
  EXPECT_EQ(bar.moneyText->Text(), "0");
}

TEST_F(BuildingSiteTest, AStepWhoseTotalEqualsTheDelayWaitsForTheNext) {
  settingsJson = R"({"delayMoneyJob": 0.04, "moneyPerJob": 10})";  // exactly two physics steps
  sites = {Site("Bar1", "Bar", 0)};
  Load();
  BuildingController& bar = SiteNamed("Bar1");
  MoneyGlobalController::SetMoney(100);
  bar.OnInteractionStart();
  bar.OnInteracting();
  bar.OnInteracting();
  // Two steps of 0.02 s add up to exactly 0.04 s. The delay must be exceeded, not just reached, so
  // the first payment falls on the third step.
  EXPECT_EQ(bar.GetBuildingState().currentMoneyProgress, 0);
  bar.OnInteracting();
  EXPECT_EQ(bar.GetBuildingState().currentMoneyProgress, 10);
}

TEST_F(BuildingSiteTest, AShortWalletPaysWhatItHoldsThenNothing) {
  sites = {Site("Bar1", "Bar", 0)};
  Load();
  BuildingController& bar = SiteNamed("Bar1");
  MoneyGlobalController::SetMoney(3);
  int spentEvents = 0;
  Subscription spent = MoneyGlobalController::OnMoneySpent.Subscribe([&](int amount, std::string_view) {
    // Only events with a positive amount count, so the check is that coins left the wallet once,
    // whatever an empty wallet raises afterwards.
    if (amount > 0) ++spentEvents;
  });
  // 40 steps are 0.8 s, enough for several payment intervals after the wallet has run dry.
  Stand(bar, 40, /*leave=*/false);
  EXPECT_EQ(bar.GetBuildingState().currentMoneyProgress, 3);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
  EXPECT_EQ(spentEvents, 1);
  EXPECT_EQ(bar.moneyText->Text(), "22");  // the beach shows the bare amount
  EXPECT_FALSE(bar.GetBuildingState().isBuilded);
}

// Unclamped, a step of 0 would never move the progress and a negative one would move it backwards,
// so the price could never be reached.
TEST_F(BuildingSiteTest, AStepOfNothingOrLessIsClampedWithAWarningSoTheSiteStillFinishes) {
  int run = 0;
  for (const char* settings :
       {R"({"delayMoneyJob": 0.01, "moneyPerJob": 0})", R"({"delayMoneyJob": 0.01, "moneyPerJob": -5})"}) {
    SCOPED_TRACE(settings);
    settingsJson = settings;
    // The data folder is kept between rounds, so a new id makes sure that the second round starts
    // with an unpaid site.
    const std::string id = "Bar" + std::to_string(++run);
    sites = {Site(id, "Bar", 0)};
    Load();
    EXPECT_TRUE(log().Contains("MoneyPerJob", LogLevel::Warning));
    BuildingController& bar = SiteNamed(id);
    MoneyGlobalController::SetMoney(100);
    // The delay is shorter than a physics step, so each call can pay. Even at one coin a time, 25
    // payments fit well within 200 calls.
    Stand(bar, 200, false);
    EXPECT_TRUE(bar.GetBuildingState().isBuilded);
    EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 75);
    log().ClearCaptured();
  }
}

TEST_F(BuildingSiteTest, AFenceOfPriceZeroIsSoldForTheFallbackWithAWarning) {
  // Fence prices come from the cost_fence members, so the empty building list does not matter.
  // Zero and a negative price both have to end at the fallback of 100.
  catalogueJson = R"({"buildingInfoList": [], "cost_fence_1": 0, "cost_fence_2": -3})";
  sites = {Site("Fence1", "Fence", 0, {}, 1), Site("Fence2", "Fence", 1, {}, 2)};
  Load();
  EXPECT_EQ(SiteNamed("Fence1").GetBuildingState().moneyToBuild, 100);
  EXPECT_EQ(SiteNamed("Fence2").GetBuildingState().moneyToBuild, 100);
  EXPECT_TRUE(log().Contains("cost_fence_1", LogLevel::Warning));
  EXPECT_TRUE(log().Contains("cost_fence_2", LogLevel::Warning));
}

TEST_F(BuildingSiteTest, FencesArePricedByNumber) {
  sites = {Site("Fence1", "Fence", 0, {}, 1), Site("Fence2", "Fence", 1, {}, 2), Site("Fence3", "Fence", 2, {}, 3)};
  Load();
  EXPECT_EQ(SiteNamed("Fence1").GetBuildingState().moneyToBuild, 20);
  EXPECT_EQ(SiteNamed("Fence2").GetBuildingState().moneyToBuild, 30);
  // The catalogue has no third fence price, so fence 3 takes that of fence 2. The price of 1 in
  // the catalogue's Fence entry is not used.
  EXPECT_EQ(SiteNamed("Fence3").GetBuildingState().moneyToBuild, 30);
}

TEST_F(BuildingSiteTest, ALockedFenceShowsItsPopupOncePerVisitAndTakesNoMoney) {
  sites = {Site("Bar1", "Bar", 0), Site("Fence1", "Fence", 0, {}, 1)};
  Load();
  Popups popups;
  BuildingController& fence = SiteNamed("Fence1");
  MoneyGlobalController::SetMoney(100);
  // The unbuilt Bar1 keeps the fence locked. 100 steps span many payment intervals, yet the popup
  // may open only once; the second visit below must open it again.
  Stand(fence, 100);
  EXPECT_EQ(popups.titles, (std::vector<std::string>{"It's locked"}));
  EXPECT_EQ(BuildingPopup::Instance()->descriptionText->Text(),
            "Complete all buildings in the current area to unlock a new one!");
  EXPECT_EQ(BuildingPopup::Instance()->nameText->Text(), "Next area");
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 100);
  Stand(fence, 100);
  EXPECT_EQ(popups.titles.size(), 2u);
  EXPECT_TRUE(fence.gameObject().GetComponent<FenceBuildingComponent>()->IsLockedLook());
}

TEST_F(BuildingSiteTest, TheLastSiteUnlocksTheFenceAndThePaidFenceOpensTheNextZone) {
  sites = {Site("Bar1", "Bar", 0), Site("Fence1", "Fence", 0, {}, 1), Site("Tower2", "Watchtowers", 1)};
  Load();
  BuildingController& tower = SiteNamed("Tower2");
  EXPECT_FALSE(tower.gameObject().ActiveSelf()) << "the sites behind a locked fence are hidden";
  auto* fence = SiteNamed("Fence1").gameObject().GetComponent<FenceBuildingComponent>();
  EXPECT_TRUE(fence->IsLockedLook());
  // Bar1 is the only other site in zone 0. The unpaid fence lies in that zone too but must not
  // count, or the zone could never be finished.
  Complete(SiteNamed("Bar1"));
  EXPECT_FALSE(fence->IsLockedLook());
  EXPECT_TRUE(tower.gameObject().ActiveSelf());
  // Unlocking reveals the sites behind the fence, but the zone itself opens only once the fence is
  // paid.
  EXPECT_EQ(MapManager::Instance()->LastOpenZone(), 0);
  Complete(SiteNamed("Fence1"));
  EXPECT_EQ(MapManager::Instance()->LastOpenZone(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenedZoneIndex"), 1);
}

TEST_F(BuildingSiteTest, TheFirstOfAKindIsIntroducedOnceEvenAfterARestart) {
  sites = {Site("Restaurant1", "Restaurant", 0), Site("Restaurant2", "Restaurant", 0)};
  Load();
  {
    Popups popups;
    Complete(SiteNamed("Restaurant1"));
    // Safety and income both: only the income line, titled ENTERTAINMENT.
    ASSERT_EQ(popups.titles, (std::vector<std::string>{"ENTERTAINMENT"}));
    EXPECT_EQ(BuildingPopup::Instance()->nameText->Text(), "Restaurant");
    Complete(SiteNamed("Restaurant2"));
    EXPECT_EQ(popups.titles.size(), 1u);
  }
  EXPECT_TRUE(BuildingSettingsScriptable::WasBuildingTypeDiscovered(BuildingType::Restaurant));
  Restart();
  // The first two restaurants are restored as built and cannot complete again, so a third one is
  // needed to try the introduction after the restart.
  sites.push_back(Site("Restaurant3", "Restaurant", 0));
  Load();
  Popups popups;
  Complete(SiteNamed("Restaurant3"));
  EXPECT_TRUE(popups.titles.empty());
}

TEST_F(BuildingSiteTest, TheIntroductionTextFollowsTheKindsValues) {
  sites = {Site("Restaurant1", "Restaurant", 0), Site("Tower1", "Watchtowers", 0)};
  Load();
  BuildingPopup& popup = *BuildingPopup::Instance();
  Complete(SiteNamed("Restaurant1"));
  // The catalogue text holds a backslash followed by the letter n, which must become a real line
  // break here. The restaurant also has a safety value of 3, but the income line takes precedence.
  EXPECT_EQ(popup.descriptionText->Text(), "Line one\nLine two\n Income:   <sprite name=income>  8");
  EXPECT_EQ(popup.nameText->Text(), "Restaurant");
  EXPECT_EQ(popup.popupName->Text(), "ENTERTAINMENT");
  EXPECT_EQ(popup.okBtnText->Text(), "OK");
  Complete(SiteNamed("Tower1"));
  // Safety is shown with a plus sign, income without one.
  EXPECT_EQ(popup.descriptionText->Text(), "Watch\n Safety:   <sprite name=safety>  +4");
  EXPECT_EQ(popup.popupName->Text(), "SERVICE");
}

TEST_F(BuildingSiteTest, CompletionGrowsTheModelThenRaisesTheEventsOnce) {
  sites = {Site("Tower1", "Watchtowers", 0)};
  Load();
  BuildingController& tower = SiteNamed("Tower1");
  std::vector<std::string> events;
  Subscriptions subs;
  subs += tower.OnBuildingBuilded.Subscribe([&] { events.push_back("site"); });
  subs += BuildingController::OnSafetyBuildingBuilded.Subscribe(
      [&](int v) { events.push_back("safety " + std::to_string(v)); });
  subs += BuildingController::OnAnyBuildingBuilded.Subscribe([&] { events.push_back("any"); });
  MoneyGlobalController::SetMoney(30);
  Stand(tower, 100, false);
  ASSERT_TRUE(tower.GetBuildingState().isBuilded);
  // isBuilded is set by the last payment, before the growth. Code that waits for the events
  // therefore hears of the building later than code that reads the state.
  EXPECT_TRUE(events.empty()) << "raised when the growth ends";
  EXPECT_TRUE(tower.IsGrowing());
  EXPECT_LT(tower.doneBuilding->transform().LocalScale().x, 1.0f);
  Step(30);
  EXPECT_EQ(events, (std::vector<std::string>{"site", "safety 4", "any"}));
  EXPECT_EQ(tower.doneBuilding->transform().LocalScale().x, 1.0f);
  EXPECT_FALSE(tower.rawBuilding->ActiveSelf());
  EXPECT_FALSE(tower.parentUI->ActiveSelf());
}

TEST_F(BuildingSiteTest, ASiteRestoredAsBuiltShowsAtOnceAndRaisesNothing) {
  sites = {Site("Tower1", "Watchtowers", 0)};
  Load();
  Complete(SiteNamed("Tower1"));
  Restart();
  // The first frame is held back so that the listener is there before any Start runs. Otherwise an
  // event raised at start would go unheard and the count of 0 would prove nothing.
  Load(/*firstFrame=*/false);
  int raised = 0;
  Subscription any = BuildingController::OnAnyBuildingBuilded.Subscribe([&] { ++raised; });
  Step(30);
  BuildingController& tower = SiteNamed("Tower1");
  EXPECT_TRUE(tower.doneBuilding->ActiveSelf());
  EXPECT_EQ(tower.doneBuilding->transform().LocalScale().x, 1.0f);
  EXPECT_FALSE(tower.IsGrowing());
  EXPECT_EQ(raised, 0);
}

// The game ended while the building grew: the file says built, yet nothing heard of it.
TEST_F(BuildingSiteTest, ACompletionCutShortByTheGameEndingIsFinishedAtTheNextStart) {
  sites = {Site("Tower1", "Watchtowers", 0)};
  Load();
  MoneyGlobalController::SetMoney(30);
  // Stand() calls the site directly and runs no frame, so the growth has begun but cannot end
  // before Restart().
  Stand(SiteNamed("Tower1"), 100, false);
  ASSERT_TRUE(SiteNamed("Tower1").IsGrowing());
  Restart();
  Load(/*firstFrame=*/false);
  std::vector<int> safety;
  Subscription sub = BuildingController::OnSafetyBuildingBuilded.Subscribe([&](int v) { safety.push_back(v); });
  Step(30);
  EXPECT_EQ(safety, (std::vector<int>{4}));
  EXPECT_TRUE(SiteNamed("Tower1").doneBuilding->ActiveSelf());
  // And only once: the next start is a plain restore.
  Restart();
  Load(/*firstFrame=*/false);
  Subscription again = BuildingController::OnSafetyBuildingBuilded.Subscribe([&](int v) { safety.push_back(v); });
  Step(30);
  // `safety` collects over both starts, so a size of 1 means that the second start added nothing.
  EXPECT_EQ(safety.size(), 1u);
}

TEST_F(BuildingSiteTest, ASaveCallbackMissingIsLogged) {
  sites = {Site("Bar1", "Bar", 0)};
  Load();
  BuildingController& bar = SiteNamed("Bar1");
  // Cleared after Load(), so the visit's end finds no one to save for it and must say so in the
  // log.
  bar.OnNeedSaveBuilding = nullptr;
  bar.OnInteractionStart();
  bar.OnInteractionEnd();
  EXPECT_TRUE(log().Contains("No OnNeedSaveBuilding callback!", LogLevel::Error));
}

}  // namespace
}  // namespace tw
