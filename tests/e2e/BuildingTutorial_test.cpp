/*
 * Plays stages of the building tutorial on the shipped beach, following the chain from launching a
 * stage to its completion event. A launch switches on a site and points the route at its goal;
 * building or visiting it opens a window, and that window's OK completes the stage. The lifeguard
 * is placed on the site by hand, and stepping the game lets payment, growth and windows happen.
 * The windows, the route and the upgrade state are shared, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "buildings/BuildingController.h"
#include "buildings/BuildingControllerPier.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/UpgradeBuilding.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "progression/PlayerUpgradeSystem.h"
#include "tests/e2e/BeachFixture.h"
#include "tutorial/PlayerTutorialUpgradeUI.h"
#include "tutorial/TutorialBuildingsController.h"
#include "tutorial/TutorialRouteController.h"
#include "tutorial/TutorialShopRequests.h"
#include "tutorial/TutorialWindowsUI.h"

namespace tw {
namespace {

// The stand-alone building tutorial on the shipped beach, launched stage by stage as scene wiring
// would launch it.
class BuildingTutorial : public testing::BeachFixture {
 protected:
  void SetUp() override {
    LoadBeach();
    Step(2);
    lifeguard = scene().FindWithTag("Player");
    ASSERT_NE(lifeguard, nullptr);
    // The pointer is up, so no touch moves the lifeguard and he stays where a test puts him.
    Input::Get().SetPointer(false, {270, 300});
    tutorial = TutorialBuildingsController::Instance();
    ASSERT_NE(tutorial, nullptr);
    // Enough money that no site stops half paid.
    MoneyGlobalController::SetMoney(10000);
    tutorial->StartTutorial();
  }
  BuildingController& Site(const std::string& id) {
    for (auto& ref : BuildingGlobalController::Instance()->buildingControllersList)
      if (ref && ref->GetUniqueId() == id) return *ref;
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and the
    // first site is returned to keep the reference valid.
    ADD_FAILURE() << "no site " << id;
    return *BuildingGlobalController::Instance()->buildingControllersList.front();
  }
  void StandAt(Vec3 p) {
    // The height is kept so that he stays on the ground, and the physics steps let the site notice
    // that he has arrived.
    lifeguard->transform().SetPosition({p.x, lifeguard->transform().Position().y, p.z});
    StepPhysics(2);
  }
  void Build(BuildingController& site) {
    StandAt(site.transform().Position());
    // Payment goes on only with time, so this waits up to 30 seconds. A failed ASSERT leaves this
    // helper only; the calling test goes on.
    ASSERT_TRUE(StepUntil([&] { return site.GetBuildingState().isBuilded; }, 30));
    StandAt({-30, 0, -40});
    // The site counts as built before it has finished growing, so the tests wait for the growth to
    // end before they look at the windows.
    ASSERT_TRUE(StepUntil([&] { return !site.IsGrowing(); }, 3));
  }
  Transform* RouteTarget() { return TutorialRouteController::Instance()->Target(); }
  TutorialWindowsUI& Windows() { return *TutorialWindowsUI::Instance(); }

  GameObject* lifeguard = nullptr;
  TutorialBuildingsController* tutorial = nullptr;
};

TEST_F(BuildingTutorial, TheWatchtowerStageOpensTheServiceWindowAndItsOkShowsTheHolidayMakersOnce) {
  BuildingController& tower = Site("Watchtowers_0");
  EXPECT_FALSE(tower.gameObject().ActiveSelf());
  EXPECT_FALSE(tutorial->NPC_parent->ActiveSelf());
  int done = 0;
  Subscription s = tutorial->On_1_StageDone.Subscribe([&] { ++done; });
  tutorial->LaunchStage_1();
  EXPECT_TRUE(tower.gameObject().ActiveSelf());
  EXPECT_EQ(RouteTarget(), &tower.transform());
  Build(tower);
  ASSERT_TRUE(Windows().IsOpen());
  EXPECT_EQ(Windows().popupName->Text(), "Service");
  // Building the tower is not enough to complete the stage; the OK click does it.
  EXPECT_FALSE(tutorial->is_1_StageDone());
  ASSERT_TRUE(Windows().OkBtn->Click());
  EXPECT_TRUE(tutorial->is_1_StageDone());
  EXPECT_TRUE(tutorial->NPC_parent->ActiveSelf());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(RouteTarget(), nullptr);
  // This window uses the same OK button, so a stage 1 handler still attached to it would count a
  // second time.
  Windows().ActivateMoneyPickUpWindow();
  ASSERT_TRUE(Windows().OkBtn->Click());
  EXPECT_EQ(done, 1) << "a later OK is not this stage's";
}

TEST_F(BuildingTutorial, ThePiersUpgradeAreaStaysOffUntilTheStationsStageAndTheShopGivesTheFirstLevel) {
  BuildingControllerPier& pier = *tutorial->pirs_3;
  tutorial->LaunchStage_3();
  EXPECT_TRUE(pier.gameObject().ActiveSelf());
  Build(*pier.GetBuildingController());
  ASSERT_TRUE(Windows().IsOpen());
  EXPECT_EQ(Windows().popupName->Text(), "construction complete");
  EXPECT_FALSE(pier.upgradeArea->ActiveSelf()) << "the finished pier keeps its upgrade area off";
  ASSERT_TRUE(Windows().OkBtn->Click());
  EXPECT_TRUE(tutorial->is_3_StageDone());
  // Waiting a second also catches an upgrade area that would be switched on late.
  StepSeconds(1);
  EXPECT_FALSE(pier.upgradeArea->ActiveSelf());

  // Subscribed before the launch, so that an event raised during it would be counted too.
  int shows = 0, hides = 0, done = 0;
  Subscription a = TutorialShopRequests::ShowShop.Subscribe([&] { ++shows; });
  Subscription b = TutorialShopRequests::HideShop.Subscribe([&] { ++hides; });
  Subscription c = tutorial->On_4_StageDone.Subscribe([&] { ++done; });
  tutorial->LaunchStage_4();
  EXPECT_TRUE(pier.upgradeArea->ActiveSelf());
  // The station's transform is read after the launch has switched on the upgrade area, and the
  // route must point at this same object.
  ASSERT_NE(*UpgradeBuilding::trans, nullptr);
  EXPECT_EQ(RouteTarget(), *UpgradeBuilding::trans);
  StandAt((*UpgradeBuilding::trans)->Position());
  PlayerTutorialUpgradeUI& layer = *PlayerTutorialUpgradeUI::Instance();
  // The button becomes usable some time after he arrives, so it is polled for up to three seconds.
  ASSERT_TRUE(StepUntil([&] { return layer.btnToFinishTutorial->IsInteractable(); }, 3));
  EXPECT_EQ(shows, 1) << "the shop opens on the station";
  EXPECT_EQ(RouteTarget(), nullptr);
  ASSERT_TRUE(layer.btnToFinishTutorial->Click());
  EXPECT_EQ(hides, 1) << "the tutorial button closes the shop";
  ASSERT_TRUE(Windows().IsOpen());
  EXPECT_EQ(Windows().popupName->Text(), "Equipment");
  // The level is already given when the button is clicked, before the OK in the window completes
  // the stage.
  EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 1);
  ASSERT_TRUE(Windows().OkBtn->Click());
  EXPECT_TRUE(tutorial->is_4_StageDone());
  EXPECT_EQ(done, 1);

  // Stages 1 and 2 were not launched in this test, so finishing must itself switch on the sites
  // that the tutorial had kept off.
  tutorial->FinishTutorial();
  for (const char* id : {"Watchtowers_0", "Bar_0", "IceCream_0", "Fence_1"})
    EXPECT_TRUE(Site(id).gameObject().ActiveSelf()) << id;
}

}  // namespace
}  // namespace tw
