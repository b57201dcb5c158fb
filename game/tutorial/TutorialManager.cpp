/*
 * Runs the tutorial as a chain of callbacks: StartNextStage picks a stage from
 * completedStagesCount, the stage subscribes to the game event it waits for, and the handler of
 * that event saves the new count and starts the next stage. Some handlers first lock the input and
 * wait for a window's OK. Start restores the scene from the saved count before entering the chain,
 * and EndTutorial closes it by lifting the restrictions. The member money_ is shared by stages
 * three, four and five, so each must release it before the next one subscribes.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "buildings/BuildingController.h"
#include "buildings/BuildingMoneyProduce.h"
#include "buildings/BuildingSettingsScriptable.h"
#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "buildings/UpgradeBuilding.h"
#include "core/MoneyGlobalController.h"
#include "core/SavedDataUtility.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/storage/PlayerPrefs.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"
#include "rescue/DrownedAgent.h"
#include "telemetry/TutorialStep.h"
#include "tutorial/PlayerTutorialUpgradeUI.h"
#include "tutorial/TutorialNPCSaver.h"
#include "tutorial/TutorialRouteController.h"
#include "tutorial/TutorialWindowsUI.h"

namespace tw {

namespace {

void SetActive(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

GameObject* ObjectOf(Component* c) { return c ? &c->gameObject() : nullptr; }

// The kind's introduction popup comes again when the tutorial's site is finished.
void ForgetDiscovery(BuildingType kind) { BuildingSettingsScriptable::SetDiscoveryToZero(kind); }

// Finished before this start: saved as built, not growing, no completion left to raise.
bool FinishedEarlier(const BuildingController& site) {
  const BuildingState& s = site.GetBuildingState();
  if (!s.isBuilded || site.IsGrowing()) return false;
  return PlayerPrefs::GetInt(PersistentKeys::Join(BuildingController::kCompletionPendingPrefix, site.GetUniqueId()),
                             0) == 0;
}

}  // namespace

// Clears only the stage count. kInitialMoneyKey keeps its value, so a tutorial replayed after this
// does not pay the starting money a second time.
void TutorialManager::ClearTutorialDataProgress() { PlayerPrefs::SetInt(kStagesKey, 0); }

void TutorialManager::ClearTutorialProgress() {
  ClearTutorialDataProgress();
  completedStagesCount = 0;
}

void TutorialManager::Awake() {
  // The saved-data clearing reaches the tutorial's progress through its owner.
  SavedDataUtility::Hooks().clearTutorialProgress = &TutorialManager::ClearTutorialDataProgress;
}

// The callbacks capture this, and several of their events are static and outlive the object, so a
// subscription left active would call into a destroyed manager.
void TutorialManager::OnDestroy() {
  built_.Reset();
  ok_.Reset();
  money_.Reset();
  saved_.Reset();
  coinSpawn_.Reset();
  barCoin_.Reset();
  station_.Reset();
  stationLeft_.Reset();
  tutorialButton_.Reset();
}

void TutorialManager::Start() {
  if (!mapManager) mapManager = scene().FindObjectOfType<MapManager>();
  if (!npcManager) npcManager = scene().FindObjectOfType<NPCManager>();
  completedStagesCount = PlayerPrefs::GetIntInRange(kStagesKey, 0, 0, kStageCount);
  const int c = completedStagesCount;
  SetActive(boosterPanel.Get(), false);
  // Sites already reached come back at once. With a saved count of 2 the tower (2 > 0) and the bar
  // (2 >= 2) are shown, while the station stays hidden (2 > 4 fails) until OfferUpgradeStation
  // activates it.
  SetActive(ObjectOf(watchTowerBuilding.Get()), c > 0);
  SetActive(ObjectOf(barBuilding.Get()), c >= 2);
  SetActive(ObjectOf(upgradeBuilding.Get()), c > 4);
  SetActive(boosterPanel.Get(), c > 4);
  for (const Ref<GameObject>& ref : nonTutorialBuildingsToDisable) SetActive(ref.Get(), false);
  // Nobody drowns on their own until the tutorial is over, whatever the scene starts with.
  if (NPCManager* npcs = npcManager.Get(); npcs && c < kStageCount) {
    npcs->randomNPCCanDrown = false;
    npcs->newRandomNPCCanDrown = false;
  }
  // With a saved count of 5 this goes straight to EndTutorial, which shows the buildings again
  // that the loop above has just hidden.
  StartNextStage();
}

// A count of n starts stage n + 1, so the count must be updated before this runs; otherwise the
// same stage starts again.
void TutorialManager::StartNextStage() {
  switch (completedStagesCount) {
    case 0:
      return StartStage1();
    case 1:
      return StartStage2();
    case 2:
      return StartStage3();
    case 3:
      return StartStage4();
    case 4:
      return StartStage5();
    default:
      return EndTutorial();
  }
}

void TutorialManager::EndTutorial() {
  currentStage_ = 0;
  for (const Ref<GameObject>& ref : nonTutorialBuildingsToDisable) SetActive(ref.Get(), true);
  if (NPCManager* npcs = npcManager.Get()) {
    npcs->randomNPCCanDrown = true;
    npcs->newRandomNPCCanDrown = true;
  }
  SetActive(boosterPanel.Get(), true);
  OnTutorialEnd.Raise();
}

void TutorialManager::CompleteStage(int count) {
  completedStagesCount = count;
  PlayerPrefs::SetInt(kStagesKey, count);
}

void TutorialManager::SetInput(bool enabled) {
  if (PlayerUserInputController* input = PlayerUserInputController::Instance()) input->SetEnabled(enabled);
}

void TutorialManager::ShowRoute(GameObject* target, float markerY) {
  if (TutorialRouteController* route = TutorialRouteController::Instance())
    route->ShowRoute(target ? &target->transform() : nullptr, true, Vec3{0, markerY, 0});
}

// Works once per call: ok_ is released before onOk runs, so WaitingForOk is already false when the
// next stage starts. Without a window onOk runs inside this call, before the caller's next line.
void TutorialManager::WaitForOk(std::function<void()> onOk) {
  TutorialWindowsUI* windows = TutorialWindowsUI::Instance();
  if (!windows) {
    LogError("TutorialManager: no tutorial window in the scene; going on without its OK");
    onOk();
    return;
  }
  ok_ = windows->OnOkBtnPressed.Subscribe([this, onOk = std::move(onOk)] {
    ok_.Reset();
    onOk();
  });
}

void TutorialManager::WhenBuilt(BuildingController& site, std::function<void(bool)> built) {
  if (FinishedEarlier(site)) {
    LogInfo("Tutorial: site '{}' was finished before; its stage goes on", site.GetUniqueId());
    built(false);
    return;
  }
  built_ = site.OnBuildingBuilded.Subscribe([this, built = std::move(built)] {
    built_.Reset();
    built(true);
  });
}

void TutorialManager::StartStage1() {
  currentStage_ = 1;
  OnStageStarted.Raise(1);
  // Once per saved game: starting the stage again after a quit pays nothing more.
  if (PlayerPrefs::GetInt(kInitialMoneyKey, 0) == 0) {
    PlayerPrefs::SetInt(kInitialMoneyKey, 1);
    MoneyGlobalController::AddMoney(kInitialMoney, kInitialMoneyReason);
  }
  BuildingController* tower = watchTowerBuilding.Get();
  ShowRoute(ObjectOf(tower), 0);
  SetActive(ObjectOf(tower), true);
  ForgetDiscovery(BuildingType::Watchtowers);
  if (!tower) {
    LogError("TutorialManager: no watchtower site; the first stage cannot complete");
    return;
  }
  WhenBuilt(*tower, [this](bool waitForOk) { WatchTowerBuilt(waitForOk); });
}

void TutorialManager::WatchTowerBuilt(bool waitForOk) {
  if (TutorialRouteController* route = TutorialRouteController::Instance()) route->HideRoute();
  CompleteStage(1);
  TutorialStep::Send("040", "builded_serv");
  if (!waitForOk) return StartNextStage();  // no introduction popup comes for an old building
  // Input goes off before WaitForOk, not after: with no window in the scene the callback runs at
  // once, and its SetInput(true) must come last or the player would stay locked.
  SetInput(false);
  WaitForOk([this] {
    SetInput(true);
    StartNextStage();
  });
}

void TutorialManager::StartStage2() {
  currentStage_ = 2;
  OnStageStarted.Raise(2);
  NPCManager* npcs = npcManager.Get();
  MapArea* area = mapAreaForDrowningNPC.Get();
  NPCController* swimmer = npcs && area ? npcs->SpawnNewDrowningNPCInMapArea(*area) : nullptr;
  if (!swimmer) LogError("TutorialManager: the first rescue's swimmer could not be spawned");
  drownedAgent = swimmer ? swimmer->gameObject().GetComponent<DrownedAgent>() : nullptr;
  ShowRoute(ObjectOf(swimmer), 2);
  if (DrownedAgent* agent = drownedAgent.Get()) {
    saved_ = agent->SavedOnBeach.Subscribe([this](bool) {
      saved_.Reset();
      TutorialStep::Send("050", "save_drown");
    });
  }
  // The first coin to spawn ends the stage, whatever its source; the rescue handler above only
  // reports a step. The route to the coin stays up until OfferBar replaces it.
  coinSpawn_ = MoneySceneSystem::OnMoneySpawn.Subscribe([this](MoneyFlyingComponent* coin) {
    coinSpawn_.Reset();
    ShowRoute(ObjectOf(coin), -4);
    CompleteStage(2);
    StartNextStage();
  });
  if (TutorialNPCSaver* guide = tutorialNPCSaver.Get()) guide->StartTutorial();
}

void TutorialManager::StartStage3() {
  // In the session of the first rescue its coins lie on the beach, and the bar waits until the
  // wallet holds the requirement, which the first of them makes up. A game started at this stage
  // has no such coin (coins do not outlive a quit): there the bar waits for its price alone.
  const bool coinsOnTheBeach = currentStage_ == 2;
  currentStage_ = 3;
  OnStageStarted.Raise(3);
  const BuildingController* bar = barBuilding.Get();
  barMoneyNeeded_ = moneyAmountRequirementFor_Bar;
  // With a requirement of 600 and 250 still to pay on the bar, a resumed game waits for min(600,
  // 250) = 250; straight after the rescue it waits for the full 600.
  if (!coinsOnTheBeach && bar) barMoneyNeeded_ = std::min(barMoneyNeeded_, bar->GetBuildingState().MoneyLeft());
  // A bar finished before this start needs no money any more.
  if (MoneyGlobalController::CurrentMoney() >= barMoneyNeeded_ || (bar && FinishedEarlier(*bar))) return OfferBar();
  money_ = MoneyGlobalController::OnMoneyChanged.Subscribe([this] {
    if (MoneyGlobalController::CurrentMoney() >= barMoneyNeeded_) OfferBar();
  });
}

void TutorialManager::OfferBar() {
  // Left active, this subscription would offer the bar again on every later wallet change that
  // still meets the requirement.
  money_.Reset();
  BuildingController* bar = barBuilding.Get();
  if (bar) {
    SetActive(ObjectOf(bar), true);
    ShowRoute(ObjectOf(bar), 0);
  }
  ForgetDiscovery(BuildingType::Bar);
  if (BuildingMoneyProduce* producer = barMoneyProducer.Get()) producer->SetTimer(3);
  TutorialStep::Send("055", "money_drown");
  // This comes last because, for a bar finished earlier, BarBuilt runs inside the call: it hides
  // the route shown above and sends step 060, which has to follow 055.
  if (bar) WhenBuilt(*bar, [this](bool waitForOk) { BarBuilt(waitForOk); });
}

void TutorialManager::BarBuilt(bool waitForOk) {
  if (TutorialRouteController* route = TutorialRouteController::Instance()) route->HideRoute();
  if (waitForOk) {
    SetInput(false);
    WaitForOk([this] {
      SetInput(true);
      StartNextStage();
    });
  }
  TutorialStep::Send("060", "builded_ent");
  // Saved without waiting for the OK, so a player who quits with the popup open resumes at stage
  // four.
  CompleteStage(3);
  if (!waitForOk) StartNextStage();
}

void TutorialManager::StartStage4() {
  currentStage_ = 4;
  OnStageStarted.Raise(4);
  BuildingMoneyProduce* producer = barMoneyProducer.Get();
  if (!producer) {
    LogError("TutorialManager: no bar income; the fourth stage cannot complete");
    return;
  }
  producer->SetOneTimeDelay(3);
  // Kept for the scene's life: only this stage asks the producer for a one-time coin.
  barCoin_ = producer->OnMoneyGenerated.Subscribe([this](Transform* coin) {
    ShowRoute(coin ? &coin->gameObject() : nullptr, -4);
    // Subscribed only once the coin exists, so wallet changes before that do not count. After it,
    // any change ends the wait, since the callback does not check where the money came from.
    money_ = MoneyGlobalController::OnMoneyChanged.Subscribe([this] {
      money_.Reset();
      if (TutorialRouteController* route = TutorialRouteController::Instance()) route->HideRoute();
      TutorialStep::Send("065", "money_ent");
      if (TutorialWindowsUI* windows = TutorialWindowsUI::Instance()) windows->ActivateMoneyPickUpWindow();
      SetInput(false);
      WaitForOk([this] {
        SetInput(true);
        // Unlike the tower and the bar, this stage is saved only after the OK: quitting with the
        // window open repeats it.
        CompleteStage(4);
        StartNextStage();
      });
    });
  });
}

void TutorialManager::StartStage5() {
  currentStage_ = 5;
  OnStageStarted.Raise(5);
  LogInfo("StartStage_5");
  // At the default price of 100, a wallet of 100 gets the station at once. With 99, swimmers are
  // sent out first, and the wallet change that reaches 100 offers the station.
  if (MoneyGlobalController::CurrentMoney() >= capacityUpgradePrice_1) return OfferUpgradeStation();
  if (NPCManager* npcs = npcManager.Get())
    spawns_ = npcs->StartSpawnDrowningAmountOfNPCInOpenWaterAreaRoutine(npcDrowningCountFor_Upgrade,
                                                                        npcDrowningIntervalsFor_Upgrade);
  money_ = MoneyGlobalController::OnMoneyChanged.Subscribe([this] {
    if (MoneyGlobalController::CurrentMoney() >= capacityUpgradePrice_1) OfferUpgradeStation();
  });
}

void TutorialManager::OfferUpgradeStation() {
  money_.Reset();
  UpgradeBuilding* station = upgradeBuilding.Get();
  if (!station) {
    LogError("TutorialManager: no upgrade station; the last stage cannot complete");
    return;
  }
  SetActive(&station->gameObject(), true);
  // Every visit until the tutorial button is pressed shows the layer, and leaving the station
  // before that brings the route back: the stage survives a walk away and a return.
  station_ = UpgradeBuilding::OnUpgradeBuildingActivated.Subscribe([this] { AtUpgradeStation(); });
  stationLeft_ = UpgradeBuilding::OnHideShop.Subscribe([this] {
    if (UpgradeBuilding* s = upgradeBuilding.Get()) ShowRoute(&s->gameObject(), 0);
  });
  ShowRoute(&station->gameObject(), 0);
}

void TutorialManager::AtUpgradeStation() {
  if (TutorialRouteController* route = TutorialRouteController::Instance()) route->HideRoute();
  PlayerTutorialUpgradeUI* layer = PlayerTutorialUpgradeUI::Instance();
  if (!layer) {
    LogError("TutorialManager: no tutorial layer on the shop; the last stage cannot complete");
    return;
  }
  layer->ShowTutorialUpgradeUI();
  tutorialButton_ = layer->OnTutorialButtonPressed.Subscribe([this] {
    tutorialButton_.Reset();
    // Without these two resets, leaving the shop after the press would show the route to the
    // station again, and the next visit would open the tutorial layer once more.
    station_.Reset();
    stationLeft_.Reset();
    if (TutorialWindowsUI* windows = TutorialWindowsUI::Instance()) windows->ActivateUpgradeBuildingLevelupWindow();
    WaitForOk([this] {
      CompleteStage(5);
      if (TutorialRouteController* route = TutorialRouteController::Instance()) route->HideRoute();
      StartNextStage();
    });
    TutorialStep::Send("075", "buy_upgrade");
  });
  // Runs on each visit before the press, but TutorialStep::Send reports a step name once per
  // installation, so return visits add no events.
  TutorialStep::Send("070", "shop_upgrade");
}

void TutorialManager::HashState(StateHash& hash) const { hash.Add(completedStagesCount).Add(currentStage_); }

}  // namespace tw
