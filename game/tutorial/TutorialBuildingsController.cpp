/*
 * Runs each building stage as a chain of one-shot subscriptions: a launch method shows the site
 * and points the route at it, the site's completion opens a levelup window, and that window's OK
 * sets the stage's flag and raises its done event. The station stage puts the shop and its
 * tutorial button between the activation and the OK. No stage launches the next one, so the order
 * is up to the caller. The OK waits share the single `ok_` slot, so only one stage can wait for
 * its OK at a time.
 */
#include "tutorial/TutorialBuildingsController.h"

#include "buildings/BuildingController.h"
#include "buildings/BuildingControllerPier.h"
#include "buildings/UpgradeBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "tutorial/PlayerTutorialUpgradeUI.h"
#include "tutorial/TutorialRouteController.h"
#include "tutorial/TutorialShopRequests.h"
#include "tutorial/TutorialWindowsUI.h"

namespace tw {

namespace {

void SetActiveIfAny(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
template <class T>
GameObject* ObjectOf(const Ref<T>& ref) {
  T* c = ref.Get();
  return c ? &c->gameObject() : nullptr;
}
void Route(Transform* target) {
  if (TutorialRouteController* route = TutorialRouteController::Instance()) route->ShowRoute(target, true, Vec3{});
}
void HideRoute() {
  if (TutorialRouteController* route = TutorialRouteController::Instance()) route->HideRoute();
}
TutorialWindowsUI* Windows() {
  TutorialWindowsUI* windows = TutorialWindowsUI::Instance();
  if (!windows) LogError("TutorialBuildingsController: no tutorial window in the scene");
  return windows;
}

}  // namespace

// The handlers capture `this`, and the station event is static and can outlive this component, so
// the subscriptions must end here.
void TutorialBuildingsController::OnDestroy() {
  built1_.Reset();
  built2_.Reset();
  built3_.Reset();
  station_.Reset();
  tutorialButton_.Reset();
  ok_.Reset();
}

// Hides the sites that the launch methods show again one at a time. It subscribes to nothing, so
// nothing moves on until LaunchStage_1() is called.
void TutorialBuildingsController::StartTutorial() {
  for (const Ref<GameObject>& ref : nonTutorialBuildingsToDisable) SetActiveIfAny(ref.Get(), false);
  SetActiveIfAny(ObjectOf(watchingTower_1), false);
  SetActiveIfAny(NPC_parent.Get(), false);
  stageDone_[0] = false;
  SetActiveIfAny(ObjectOf(bar_2), false);
  stageDone_[1] = false;
  SetActiveIfAny(ObjectOf(pirs_3), false);
  stageDone_[2] = false;
  SetActiveIfAny(playerMaskAndLasti.Get(), false);
}

// Without a window the handler is not called, so the stage stays incomplete after the logged
// error.
void TutorialBuildingsController::WaitForOk(void (TutorialBuildingsController::*onOk)()) {
  TutorialWindowsUI* windows = Windows();
  if (!windows) return;
  ok_ = windows->OnOkBtnPressed.Subscribe([this, onOk] {
    // Cleared before the handler runs, so one press completes one stage and a wait armed inside
    // the handler is not wiped out afterwards.
    ok_.Reset();
    (this->*onOk)();
  });
}

void TutorialBuildingsController::LaunchStage_1() {
  LogInfo("Stage_1_Start");
  BuildingController* tower = watchingTower_1.Get();
  SetActiveIfAny(ObjectOf(watchingTower_1), true);
  if (tower) {
    built1_ = tower->OnBuildingBuilded.Subscribe([this] {
      built1_.Reset();
      LogInfo("Stage_1_Intermediate");
      if (TutorialWindowsUI* windows = Windows()) windows->ActivateTowerBuildingLevelupWindow();
      WaitForOk(&TutorialBuildingsController::Stage1Complete);
    });
  }
  Route(tower ? &tower->transform() : nullptr);
}

void TutorialBuildingsController::Stage1Complete() {
  LogInfo("Stage_1_Complete");
  SetActiveIfAny(NPC_parent.Get(), true);
  // Set before the event is raised, so a listener that asks is_1_StageDone() already gets true.
  stageDone_[0] = true;
  On_1_StageDone.Raise();
  HideRoute();
}

void TutorialBuildingsController::LaunchStage_2() {
  LogInfo("Stage_2_Start");
  BuildingController* bar = bar_2.Get();
  SetActiveIfAny(ObjectOf(bar_2), true);
  if (bar) {
    built2_ = bar->OnBuildingBuilded.Subscribe([this] {
      built2_.Reset();
      LogInfo("Stage_2_Intermediate");
      if (TutorialWindowsUI* windows = Windows()) windows->ActivateBarBuildingLevelupWindow();
      WaitForOk(&TutorialBuildingsController::Stage2Complete);
    });
  }
  Route(bar ? &bar->transform() : nullptr);
}

void TutorialBuildingsController::Stage2Complete() {
  LogInfo("Stage_2_Complete");
  stageDone_[1] = true;
  On_2_StageDone.Raise();
  HideRoute();
}

void TutorialBuildingsController::LaunchStage_3() {
  LogInfo("Stage_3_Start");
  BuildingControllerPier* pier = pirs_3.Get();
  SetActiveIfAny(ObjectOf(pirs_3), true);
  // The completion event belongs to the building controller behind the pier, not to the pier
  // itself, so both must exist for the stage to finish.
  if (BuildingController* site = pier ? pier->GetBuildingController() : nullptr) {
    built3_ = site->OnBuildingBuilded.Subscribe([this] {
      built3_.Reset();
      LogInfo("Stage_3_Intermediate");
      if (TutorialWindowsUI* windows = Windows()) windows->ActivatePierBuildingLevelupWindow();
      WaitForOk(&TutorialBuildingsController::Stage3Complete);
      // The finished pier shows its upgrade area; it stays off until the station's stage.
      if (BuildingControllerPier* p = pirs_3.Get()) p->DisableUpgradeArea();
      LogError("here");
    });
  }
  Route(pier ? &pier->transform() : nullptr);
  if (pier) pier->DisableUpgradeArea();
}

void TutorialBuildingsController::Stage3Complete() {
  LogInfo("Stage_3_Complete");
  stageDone_[2] = true;
  On_3_StageDone.Raise();
  HideRoute();
}

void TutorialBuildingsController::LaunchStage_4() {
  LogInfo("Stage_4_Start");
  // Stage 3 turned this area off; it has to be on again before the route leads the player to it.
  if (BuildingControllerPier* pier = pirs_3.Get()) pier->EnableUpgradeArea();
  Route(*UpgradeBuilding::trans);
  station_ = UpgradeBuilding::OnUpgradeBuildingActivated.Subscribe([this] {
    station_.Reset();
    LogInfo("Stage_4_Intermediate");
    TutorialShopRequests::ShowShop.Raise();
    PlayerTutorialUpgradeUI* layer = PlayerTutorialUpgradeUI::Instance();
    if (layer) {
      layer->ShowTutorialUpgradeUI();
      tutorialButton_ = layer->OnTutorialButtonPressed.Subscribe([this] {
        tutorialButton_.Reset();
        LogInfo("Stage_4_Complete");
        // The OK wait is armed before the window is opened, so a press cannot arrive while nobody
        // listens. The shop is asked to close in between, ahead of the window.
        WaitForOk(&TutorialBuildingsController::Stage4Complete);
        TutorialShopRequests::HideShop.Raise();
        if (TutorialWindowsUI* windows = Windows()) windows->ActivateUpgradeBuildingLevelupWindow();
      });
    } else {
      LogError("TutorialBuildingsController: no tutorial layer on the shop");
    }
    HideRoute();
  });
}

void TutorialBuildingsController::Stage4Complete() {
  stageDone_[3] = true;
  On_4_StageDone.Raise();
  SetActiveIfAny(playerMaskAndLasti.Get(), true);
}

// Shows again what StartTutorial() hid, whichever stage was reached. Stage flags and live
// subscriptions are left as they are, and no done event is raised.
void TutorialBuildingsController::FinishTutorial() {
  for (const Ref<GameObject>& ref : nonTutorialBuildingsToDisable) SetActiveIfAny(ref.Get(), true);
  SetActiveIfAny(ObjectOf(watchingTower_1), true);
  SetActiveIfAny(NPC_parent.Get(), true);
  SetActiveIfAny(ObjectOf(bar_2), true);
  SetActiveIfAny(ObjectOf(pirs_3), true);
  SetActiveIfAny(playerMaskAndLasti.Get(), true);
}

}  // namespace tw
