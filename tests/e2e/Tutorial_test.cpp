#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingMoneyProduce.h"
#include "buildings/BuildingPopup.h"
#include "buildings/UpgradeBuilding.h"
#include "core/MoneyGlobalController.h"
#include "core/PersistentKeys.h"
#include "core/SavedDataUtility.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "progression/PlayerUpgradeSystem.h"
#include "progression/ShopHeroPage.h"
#include "progression/ShopUI.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedStackController.h"
#include "tests/e2e/RescueFixture.h"
#include "tutorial/PlayerTutorialUpgradeUI.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialNPCSaver.h"
#include "tutorial/TutorialRouteController.h"
#include "tutorial/TutorialWindowsUI.h"

namespace tw {
namespace {

// A new player on the shipped beach, led through the tutorial by hand: the sites paid by
// standing in them, the first swimmer carried ashore, the bar's coin picked up, the station used.
class TutorialOnTheBeach : public testing::RescueFixture {
 protected:
  // Despite the name it also serves for resuming: it loads the beach on whatever is stored, so the
  // tutorial begins at stage 1 only when no progress is saved.
  void StartNewPlayer() {
    LoadBeachAsNewPlayer();
    // Before the first frame, at which the tutorial starts.
    stages_ = TutorialManager::OnStageStarted.Subscribe([this](int stage) { stagesStarted.push_back(stage); });
    ends_ = TutorialManager::OnTutorialEnd.Subscribe([this] { ++ends; });
    Step(2);
    // Looked up after each load, because the lifeguard of an earlier run is gone with its scene.
    lifeguard = scene().FindWithTag("Player");
    ASSERT_NE(lifeguard, nullptr);
    input = lifeguard->GetComponent<PlayerUserInputController>();
    pressed_ = false;
    // Starts with the pointer released, so steering left over from an earlier run can't move the
    // lifeguard.
    Input::Get().SetPointer(false, {270, 300});
  }
  // Quits and starts the game again on what was stored.
  void RestartAsTheSamePlayer() {
    // The old subscriptions and counts go before the restart, so what is recorded afterwards comes
    // from the new run alone.
    stages_.Reset();
    ends_.Reset();
    stagesStarted.clear();
    ends = 0;
    Restart();
    StartNewPlayer();
  }
  TutorialManager& Tutorial() { return *TutorialManager::Instance(); }
  // The number of completed stages, 0 when nothing is stored. A start resumes at the next one:
  // with 2 stored, stage 3 runs.
  int Stored() const { return PlayerPrefs::GetInt(PersistentKeys::CompletedTutorialStages, 0); }
  BuildingController& Site(const std::string& id) {
    for (auto& ref : BuildingGlobalController::Instance()->buildingControllersList)
      if (ref && ref->GetUniqueId() == id) return *ref;
    ADD_FAILURE() << "no site " << id;
    return *BuildingGlobalController::Instance()->buildingControllersList.front();
  }
  // Null while the route leads nowhere, as when the player must first earn money.
  Transform* RouteTarget() { return TutorialRouteController::Instance()->Target(); }
  void StandAt(Vec3 p) {
    lifeguard->transform().SetPosition({p.x, lifeguard->transform().Position().y, p.z});
    StepPhysics(2);
  }
  // Stands in the site until it is paid; true once it is (still growing, its completion to come).
  bool Pay(BuildingController& site) {
    StandAt(site.transform().Position());
    // isBuilded turns true as soon as the price is paid, before the growth ends. The stage is not
    // stored at that point.
    return StepUntil([&] { return site.GetBuildingState().isBuilded; }, 20);
  }
  // Steps out of the site and waits for the growth to end. The two further frames let the
  // completion reach the tutorial before the caller checks the stored stage.
  void Grow(BuildingController& site) {
    StandAt({-30, 0, -30});
    ASSERT_TRUE(StepUntil([&] { return !site.IsGrowing(); }, 3));
    Step(2);
  }
  BuildingPopup& Popup() { return *BuildingPopup::Instance(); }
  TutorialWindowsUI& Windows() { return *TutorialWindowsUI::Instance(); }
  void PressPopupOk() {
    ASSERT_TRUE(Popup().IsOpen()) << "the building kind's introduction is on screen";
    ASSERT_TRUE(Popup().closeButton->Click());
    Step();
  }
  // The title tells which window is open, so an OK meant for one stage can't silently close
  // another's.
  void PressWindowOk(const char* title) {
    ASSERT_TRUE(Windows().IsOpen());
    EXPECT_EQ(Windows().popupName->Text(), title);
    ASSERT_TRUE(Windows().OkBtn->Click());
    Step();
  }

  void BuildTheWatchtower() {
    BuildingController& tower = Site("Watchtowers_0");
    ASSERT_TRUE(Pay(tower));
    Grow(tower);
    EXPECT_EQ(Stored(), 1) << "written when built, before the OK";
    EXPECT_FALSE(input->Enabled()) << "the player waits for the OK";
    PressPopupOk();
    EXPECT_TRUE(input->Enabled());
  }
  void RescueTheFirstSwimmer() {
    DrownedAgent* agent = Tutorial().drownedAgent.Get();
    ASSERT_NE(agent, nullptr);
    GameObject& swimmer = agent->gameObject();
    EXPECT_EQ(RouteTarget(), &swimmer.transform());
    ASSERT_TRUE(SteerUntil([&] { return swimmer.transform().Position(); },
                           [] { return DrownedStackController::Count() > 0; }, 90));
    TutorialNPCSaver& guide = *lifeguard->GetComponent<TutorialNPCSaver>();
    EXPECT_TRUE(guide.Enabled()) << "the shore guide shows the way once the swimmer is on the chain";
    StepPhysics(30);
    // Where the ray from the swimmer toward the island's centre meets the rising sand.
    EXPECT_NEAR(guide.Target().y, TutorialNPCSaver::kLeftWaterHeight, 0.1f) << "a point on the shore";
    EXPECT_LT(guide.Target().z, lifeguard->transform().Position().z);
    EXPECT_GT(guide.Target().z, -5.0f);
    const Vec3 from = lifeguard->transform().Position();
    ASSERT_TRUE(SteerUntil([&] { return Vec3{from.x, 0, -20}; }, [&] { return Stored() == 2; }, 90));
    LetGo();
    EXPECT_FALSE(guide.Enabled()) << "ashore the guide's work is done";
  }
  // The route leads to the rescue's coin and the bar waits until it is in the wallet; then the
  // route leads to the bar, which the wallet can pay for.
  void CollectTheRescuesCoin() {
    Transform* coin = RouteTarget();
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->gameObject().GetComponent<MoneyFlyingComponent>(), nullptr) << "the route shows the coin";
    BuildingController& bar = Site("Bar_0");
    EXPECT_LT(MoneyGlobalController::CurrentMoney(), Tutorial().moneyAmountRequirementFor_Bar);
    EXPECT_FALSE(bar.gameObject().ActiveSelf()) << "no bar before the coin";
    EXPECT_FALSE(StepSent("money_drown"));
    StepSeconds(2);  // it lands and becomes collectable
    EXPECT_EQ(RouteTarget(), coin) << "the route stays on the coin until it is collected";
    StandAt(coin->Position());
    ASSERT_TRUE(StepUntil([&] { return RouteTarget() == &bar.transform(); }, 5));
    EXPECT_TRUE(bar.gameObject().ActiveSelf());
    EXPECT_TRUE(StepSent("money_drown"));
    EXPECT_LE(bar.GetBuildingState().MoneyLeft(), MoneyGlobalController::CurrentMoney()) << "the bar is affordable";
  }
  static bool StepSent(const char* step) {
    return PlayerPrefs::HasKey(PersistentKeys::Join(PersistentKeys::TutorialStepPrefix, step));
  }
  void BuildTheBar() {
    BuildingController& bar = Site("Bar_0");
    EXPECT_TRUE(bar.gameObject().ActiveSelf());
    EXPECT_EQ(RouteTarget(), &bar.transform());
    EXPECT_FLOAT_EQ(bar.MoneyProducer()->produceMoneyDelay, 3) << "the bar earns quickly in the tutorial";
    ASSERT_TRUE(Pay(bar));
    Grow(bar);
    EXPECT_EQ(Stored(), 3);
    EXPECT_FALSE(input->Enabled());
    PressPopupOk();
  }
  void CollectTheBarsCoin() {
    BuildingMoneyProduce& producer = *Site("Bar_0").MoneyProducer();
    Transform* coin = nullptr;
    Subscription generated = producer.OnMoneyGenerated.Subscribe([&](Transform* t) { coin = t; });
    ASSERT_TRUE(StepUntil([&] { return coin != nullptr; }, 5)) << "one coin after 3 s";
    EXPECT_EQ(RouteTarget(), coin);
    StepSeconds(2);  // it lands and becomes collectable
    const int before = MoneyGlobalController::CurrentMoney();
    StandAt(coin->Position());
    ASSERT_TRUE(StepUntil([&] { return MoneyGlobalController::CurrentMoney() > before; }, 5));
    Step();
    EXPECT_FALSE(input->Enabled());
    EXPECT_EQ(Stored(), 3) << "written after the OK";
    PressWindowOk("your reward");
    EXPECT_EQ(Stored(), 4);
    EXPECT_TRUE(input->Enabled());
  }
  void BuyTheUpgrade() {
    UpgradeBuilding& station = *Tutorial().upgradeBuilding;
    EXPECT_TRUE(station.gameObject().ActiveSelf());
    EXPECT_EQ(RouteTarget(), &station.transform());
    StandAt(station.transform().Position());
    PlayerTutorialUpgradeUI& layer = *PlayerTutorialUpgradeUI::Instance();
    ASSERT_TRUE(StepUntil([&] { return layer.btnToFinishTutorial->IsInteractable(); }, 3))
        << "standing at the station opens the hero page with its tutorial button";
    ASSERT_TRUE(layer.btnToFinishTutorial->Click());
    Step();
    EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 1);
    EXPECT_EQ(Stored(), 4);
    PressWindowOk("Equipment");
    EXPECT_EQ(Stored(), 5);
  }

  // Stage numbers in the order they started in the present run, so a repeated or skipped stage
  // shows up.
  std::vector<int> stagesStarted;
  int ends = 0;
  Subscription stages_, ends_;
};

TEST_F(TutorialOnTheBeach, AFreshGamePaysTheStartingMoneyShowsOnlyTheWatchtowerAndDrownsNobody) {
  StartNewPlayer();
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), TutorialManager::kInitialMoney);
  EXPECT_EQ(Tutorial().CurrentStage(), 1);
  BuildingController& tower = Site("Watchtowers_0");
  EXPECT_TRUE(tower.gameObject().ActiveSelf());
  EXPECT_EQ(RouteTarget(), &tower.transform());
  for (auto& ref : BuildingGlobalController::Instance()->buildingControllersList)
    if (ref.Get() != &tower) {
      // Asks for activity in the hierarchy, because a site can also be hidden by an inactive
      // parent while its own flag is on.
      EXPECT_FALSE(ref->gameObject().ActiveInHierarchy()) << ref->GetUniqueId();
    }
  EXPECT_FALSE(Tutorial().upgradeBuilding->gameObject().ActiveSelf());
  NPCManager& npcs = *NPCManager::Instance();
  EXPECT_FALSE(npcs.randomNPCCanDrown);
  EXPECT_FALSE(npcs.newRandomNPCCanDrown);
  int drownings = 0;
  Subscription d = NPCController::OnAnyNPCStartedDrowning.Subscribe([&] { ++drownings; });
  // A full minute of play, long enough for random drownings to show if they were left on.
  StepSeconds(60);
  EXPECT_EQ(drownings, 0);
  EXPECT_EQ(ends, 0);
}

// The whole tutorial in order, and a quit and a restart at every point a player may leave: each
// start resumes at the first stage not completed, and the starting money is paid once.
TEST_F(TutorialOnTheBeach, TheFiveStagesCompleteInOrderAndEveryRestartResumesAtTheFirstOneNotCompleted) {
  StartNewPlayer();
  const int start = MoneyGlobalController::CurrentMoney();
  ASSERT_EQ(start, 590);
  // Compares the whole list of started stages, so a restart that ran through an earlier stage
  // again would fail, even if it ended at the right one.
  auto restartAt = [&](int expectedStage) {
    SCOPED_TRACE("restart at stage " + std::to_string(expectedStage));
    const int wallet = MoneyGlobalController::CurrentMoney();
    RestartAsTheSamePlayer();
    EXPECT_EQ(Tutorial().CurrentStage(), expectedStage);
    EXPECT_EQ(stagesStarted, std::vector<int>{expectedStage});
    EXPECT_EQ(MoneyGlobalController::CurrentMoney(), wallet) << "no starting money again";
    stagesStarted.clear();
  };
  restartAt(1);

  // Quit while the paid watchtower still grows: it finishes at the next start and the stage goes on.
  BuildingController* tower = &Site("Watchtowers_0");
  ASSERT_TRUE(Pay(*tower));
  // Paid but still growing: nothing is stored yet, so the restart has to come back to stage 1.
  ASSERT_EQ(Stored(), 0);
  restartAt(1);
  tower = &Site("Watchtowers_0");
  // The two frames inside the restart may already have finished the growth, so either state is
  // accepted.
  EXPECT_TRUE(tower->IsGrowing() || Stored() == 1);
  ASSERT_TRUE(StepUntil([&] { return Popup().IsOpen(); }, 3)) << "the stage still ends with the introduction";
  EXPECT_EQ(Stored(), 1) << Tutorial().CurrentStage() << " growing " << tower->IsGrowing() << " built "
                         << tower->GetBuildingState().isBuilded << " active "
                         << tower->gameObject().ActiveInHierarchy();
  PressPopupOk();
  EXPECT_EQ(Tutorial().CurrentStage(), 2);
  restartAt(2);
  RescueTheFirstSwimmer();
  EXPECT_EQ(Tutorial().CurrentStage(), 3);
  restartAt(3);
  BuildTheBar();
  EXPECT_EQ(Tutorial().CurrentStage(), 4);
  restartAt(4);
  CollectTheBarsCoin();
  EXPECT_EQ(Tutorial().CurrentStage(), 5);
  restartAt(5);
  ASSERT_EQ(ends, 0);
  BuyTheUpgrade();
  EXPECT_EQ(ends, 1);

  // A finished tutorial: the end steps again at every start, and OnTutorialEnd once.
  RestartAsTheSamePlayer();
  EXPECT_EQ(stagesStarted, std::vector<int>{});
  // The restart set the count back to 0, so this 1 was raised by the new start and isn't left from
  // the purchase.
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(Tutorial().IsTutorialOver());
  // Stage 0 stands for no stage running, which is what a start with all five completed gives.
  EXPECT_EQ(Tutorial().CurrentStage(), 0);
}

TEST_F(TutorialOnTheBeach, AtTheEndTheHiddenBuildingsTheSchedulersAndTheStationComeOnWithOneEndEvent) {
  StartNewPlayer();
  BuildTheWatchtower();
  RescueTheFirstSwimmer();
  CollectTheRescuesCoin();
  BuildTheBar();
  CollectTheBarsCoin();
  NPCManager& npcs = *NPCManager::Instance();
  EXPECT_FALSE(npcs.randomNPCCanDrown) << "still off during the last stage";
  BuyTheUpgrade();
  EXPECT_EQ(stagesStarted, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(npcs.randomNPCCanDrown);
  EXPECT_TRUE(npcs.newRandomNPCCanDrown);
  Step(2);
  for (const char* id : {"IceCream_0", "Showers_0", "Fence_1", "Dock_0"})
    EXPECT_TRUE(Site(id).gameObject().ActiveInHierarchy()) << id;
  for (auto& ref : BuildingGlobalController::Instance()->buildingsDoneToUnlockFence_2)
    EXPECT_FALSE(ref->gameObject().ActiveInHierarchy()) << ref->GetUniqueId() << " waits for its zone's fence";
  EXPECT_TRUE(Tutorial().upgradeBuilding->gameObject().ActiveSelf());
  EXPECT_EQ(RouteTarget(), nullptr);
  for (const char* step :
       {"builded_serv", "save_drown", "money_drown", "builded_ent", "money_ent", "shop_upgrade", "buy_upgrade"})
    EXPECT_TRUE(StepSent(step)) << step;
}

// The first rescue's coin is where the route leads, and only collecting it brings the bar, which
// the wallet can then pay for.
TEST_F(TutorialOnTheBeach, TheFirstRescuesCoinIsShownBeforeTheBarAndCollectingItMakesTheBarAffordable) {
  StartNewPlayer();
  BuildTheWatchtower();
  RescueTheFirstSwimmer();
  CollectTheRescuesCoin();
  BuildTheBar();
  EXPECT_EQ(Tutorial().CurrentStage(), 4);
}

// At the upgrade station a player may walk off before pressing the tutorial button: the route
// comes back, and the next visit shows the button again. Meanwhile the ladder is out of reach, so
// the first level cannot be bought past the tutorial.
TEST_F(TutorialOnTheBeach, TheUpgradeStageSurvivesWalkingAwayFromTheStationAndComingBack) {
  StartNewPlayer();
  PlayerPrefs::SetInt(PersistentKeys::CompletedTutorialStages, 4);
  MoneyGlobalController::SetMoney(200);
  RestartAsTheSamePlayer();
  UpgradeBuilding& station = *Tutorial().upgradeBuilding;
  ASSERT_EQ(RouteTarget(), &station.transform());
  PlayerTutorialUpgradeUI& layer = *PlayerTutorialUpgradeUI::Instance();
  Button& tutorialButton = *layer.btnToFinishTutorial;
  ShopHeroPage& ladder = *scene().FindObjectOfType<ShopHeroPage>(true);
  Button& firstRung = *ladder.cells.at(0).buyBtn;
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    StandAt(station.transform().Position());
    ASSERT_TRUE(StepUntil([&] { return tutorialButton.IsInteractable(); }, 3));
    EXPECT_TRUE(ShopUI::Instance()->IsShown());
    EXPECT_EQ(RouteTarget(), nullptr);
    EXPECT_FALSE(firstRung.Click()) << "the ladder is out of reach while the tutorial button stands in it";
    EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 0);
    StandAt({-30, 0, -30});
    Step(60);
    EXPECT_FALSE(ShopUI::Instance()->IsShown());
    EXPECT_FALSE(tutorialButton.IsInteractable());
    EXPECT_EQ(RouteTarget(), &station.transform()) << "the route leads back to the station";
  }
  StandAt(station.transform().Position());
  ASSERT_TRUE(StepUntil([&] { return tutorialButton.IsInteractable(); }, 3));
  ASSERT_TRUE(tutorialButton.Click());
  Step();
  EXPECT_EQ(PlayerUpgradeSystem::GetCurrentUpgradeLevel(), 1);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 200) << "the tutorial's level is free";
  EXPECT_FALSE(tutorialButton.IsInteractable()) << "the ladder is back, showing the level";
  EXPECT_TRUE(ladder.cells.at(0).completeObj->ActiveInHierarchy());
  PressWindowOk("Equipment");
  EXPECT_EQ(Stored(), 5);
  EXPECT_EQ(ends, 1);
  // Leaving now brings no route back.
  StandAt({-30, 0, -30});
  Step(10);
  EXPECT_EQ(RouteTarget(), nullptr);
}

// The information card serves the daily reward and the boosters too. While the tutorial window
// waits for its OK, closing such a card answers nothing: the stage goes on with the window's own OK.
TEST_F(TutorialOnTheBeach, OnlyTheTutorialsWindowOnScreenAnswersItsWaitNotAnotherCard) {
  StartNewPlayer();
  BuildTheWatchtower();
  RescueTheFirstSwimmer();
  CollectTheRescuesCoin();
  BuildTheBar();
  auto closeACardOver = [&](const char* title, auto&& openCard) {
    SCOPED_TRACE(title);
    const int stored = Stored();
    ASSERT_TRUE(Windows().IsOpen());
    openCard();
    ASSERT_TRUE(Popup().IsOpen());
    ASSERT_TRUE(Popup().closeButton->Click());
    Step();
    EXPECT_EQ(Stored(), stored) << "the card's close is not the tutorial's OK";
    EXPECT_TRUE(Windows().IsOpen());
    PressWindowOk(title);
    EXPECT_EQ(Stored(), stored + 1);
  };
  // Stage 4: the bar's coin collected, "your reward" on screen, and the daily reward falls due.
  BuildingMoneyProduce& producer = *Site("Bar_0").MoneyProducer();
  Transform* coin = nullptr;
  Subscription generated = producer.OnMoneyGenerated.Subscribe([&](Transform* t) { coin = t; });
  ASSERT_TRUE(StepUntil([&] { return coin != nullptr; }, 5));
  StepSeconds(2);
  StandAt(coin->Position());
  ASSERT_TRUE(StepUntil([&] { return Windows().IsOpen(); }, 5));
  closeACardOver("your reward", [] { PlayerLifebuoyBooster::Instance()->AddReward(1); });
  // Stage 5: the tutorial's level taken, "Equipment" on screen, and a booster's first charge.
  UpgradeBuilding& station = *Tutorial().upgradeBuilding;
  StandAt(station.transform().Position());
  PlayerTutorialUpgradeUI& layer = *PlayerTutorialUpgradeUI::Instance();
  ASSERT_TRUE(StepUntil([&] { return layer.btnToFinishTutorial->IsInteractable(); }, 3));
  ASSERT_TRUE(layer.btnToFinishTutorial->Click());
  Step();
  closeACardOver("Equipment", [] { PlayerSpeedUpBooster::Instance()->AddBooster(1); });
  EXPECT_EQ(ends, 1);
}

// What the tutorial waits for was already there when a stage started: it goes on instead of
// waiting for good.
TEST_F(TutorialOnTheBeach, AStageWhoseGoalIsAlreadyMetAtItsStartGoesOn) {
  // stored and money are what the restart finds. A null builtSite means that nothing is built
  // beforehand.
  struct Case {
    const char* name;
    int stored;
    int money;
    const char* builtSite;
    int expectedStage;
  };
  // With 2 stages stored and the bar already built, stage 3 is met at the start, so stage 4 is
  // expected. With 250 in the wallet and no bar, stage 3 stays, but the bar is offered at once.
  const Case cases[] = {
      {"the watchtower saved as built, its stage not stored", 0, 0, "Watchtowers_0", 2},
      {"the bar saved as built, its stage not stored", 2, 0, "Bar_0", 4},
      {"the bar's price in the wallet at the bar's stage", 2, 250, nullptr, 3},
      {"the upgrade's price in the wallet at the last stage", 4, 100, nullptr, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartNewPlayer();
    if (c.builtSite) {
      // Plenty to pay for the site; the wallet gets the case's own amount afterwards.
      MoneyGlobalController::SetMoney(10000);
      BuildingController& site = Site(c.builtSite);
      // The tutorial hides the bar until its stage, and the lifeguard has to stand in an active
      // site to pay for it.
      site.gameObject().SetActive(true);
      ASSERT_TRUE(Pay(site));
      Grow(site);
    }
    // Written after the building, because finishing the watchtower makes the tutorial store its
    // stage. The overwrite leaves the site saved as built with its stage missing.
    PlayerPrefs::SetInt(PersistentKeys::CompletedTutorialStages, c.stored);
    MoneyGlobalController::SetMoney(c.money);
    int spawned = 0;
    RestartAsTheSamePlayer();
    // The manager belongs to the new run, so the subscription can only be made after the restart.
    Subscription s = NPCManager::Instance()->OnNewNPCSpawned.Subscribe([&](NPCController*) { ++spawned; });
    EXPECT_EQ(Tutorial().CurrentStage(), c.expectedStage);
    // A goal met at the start shows no introduction, so the player must not be left waiting for an
    // OK.
    EXPECT_TRUE(input->Enabled());
    if (c.expectedStage == 3) {
      EXPECT_EQ(RouteTarget(), &Site("Bar_0").transform()) << "the bar is offered at once";
    }
    if (c.expectedStage == 5) {
      EXPECT_EQ(RouteTarget(), &Tutorial().upgradeBuilding->transform()) << "the station is offered at once";
      StepSeconds(30);
      EXPECT_EQ(spawned, 0) << "no extra swimmers when the wallet already pays";
    }
    // The next case starts as a new player again.
    stages_.Reset();
    ends_.Reset();
    stagesStarted.clear();
    Restart();
    // Both stores are emptied, after the restart and before the next load. The preferences hold
    // the stage and the building file holds the built sites; either one left over would change the
    // next case.
    PlayerPrefs::DeleteAll();
    DataFolder::Get().Remove("BuildingsList.json");
  }
}

// A game started at the bar's stage has lost the first rescue's coins with the quit: the bar waits
// for its price alone.
TEST_F(TutorialOnTheBeach, ShortOfTheBarsPriceItIsOfferedOnTheFirstChangeThatReachesIt) {
  StartNewPlayer();
  PlayerPrefs::SetInt(PersistentKeys::CompletedTutorialStages, 2);
  const int price = Site("Bar_0").GetBuildingState().moneyToBuild;
  MoneyGlobalController::SetMoney(price - 50);
  RestartAsTheSamePlayer();
  EXPECT_GT(Tutorial().moneyAmountRequirementFor_Bar, price);
  EXPECT_EQ(RouteTarget(), nullptr);
  MoneyGlobalController::AddMoney(20, "test");
  EXPECT_EQ(RouteTarget(), nullptr) << "still short";
  MoneyGlobalController::AddMoney(30, "test");
  EXPECT_TRUE(Site("Bar_0").gameObject().ActiveSelf());
  EXPECT_EQ(RouteTarget(), &Site("Bar_0").transform());
  EXPECT_FLOAT_EQ(Site("Bar_0").MoneyProducer()->produceMoneyDelay, 3);
}

// Short of the upgrade's price at the last stage: swimmers get into trouble one by one to earn
// it, and the station is offered on the first change that reaches it.
TEST_F(TutorialOnTheBeach, ShortOfTheUpgradesPriceSwimmersDrownToEarnItAndTheStationComesOnceItIsThere) {
  StartNewPlayer();
  PlayerPrefs::SetInt(PersistentKeys::CompletedTutorialStages, 4);
  MoneyGlobalController::SetMoney(40);
  RestartAsTheSamePlayer();
  TutorialManager& tutorial = Tutorial();
  EXPECT_FALSE(tutorial.upgradeBuilding->gameObject().ActiveSelf());
  EXPECT_EQ(RouteTarget(), nullptr);
  int drownings = 0;
  Subscription d = NPCController::OnAnyNPCStartedDrowning.Subscribe([&] { ++drownings; });
  // Two full intervals and a second more make room for at least two drownings. The upper bound of
  // three allows for one at the very start.
  StepSeconds(tutorial.npcDrowningIntervalsFor_Upgrade * 2 + 1);
  EXPECT_GE(drownings, 2) << "one every " << tutorial.npcDrowningIntervalsFor_Upgrade << " s";
  EXPECT_LE(drownings, 3);
  // Brings the wallet from 40 to one below the price: for a price of 100 this adds 59 and gives
  // 99, and the next coin reaches it.
  MoneyGlobalController::AddMoney(tutorial.capacityUpgradePrice_1 - 41, "test");
  EXPECT_EQ(RouteTarget(), nullptr) << "still one short";
  MoneyGlobalController::AddMoney(1, "test");
  EXPECT_TRUE(tutorial.upgradeBuilding->gameObject().ActiveSelf());
  EXPECT_EQ(RouteTarget(), &tutorial.upgradeBuilding->transform());
}

// Clearing all saved data (the settings menu's restart) makes a new saved game: the tutorial starts
// over, with its starting money once more.
TEST_F(TutorialOnTheBeach, ClearingAllSavedDataStartsTheTutorialOverAsANewSavedGame) {
  StartNewPlayer();
  BuildTheWatchtower();
  ASSERT_EQ(Stored(), 1);
  SavedDataUtility::ClearAllSavedData();
  // The count reads 0 right after the clearing, in the same run, without a restart.
  EXPECT_EQ(Stored(), 0);
  stages_.Reset();
  ends_.Reset();
  stagesStarted.clear();
  // Only the scene is loaded again and the game keeps running, so values still held in memory
  // would show up here as old progress.
  engine().scenes().LoadSceneNow(content::kGameSceneIndex);
  // Subscribed after the load and before the first step, since the stage starts in the first frame
  // and its event would otherwise be missed.
  stages_ = TutorialManager::OnStageStarted.Subscribe([this](int stage) { stagesStarted.push_back(stage); });
  Step(2);
  EXPECT_EQ(stagesStarted, std::vector<int>{1});
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), TutorialManager::kInitialMoney);
  EXPECT_FALSE(Site("Watchtowers_0").GetBuildingState().isBuilded) << "the building file went too";
}

}  // namespace
}  // namespace tw
