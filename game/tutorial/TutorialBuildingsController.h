#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class BuildingController;
class BuildingControllerPier;
class GameObject;

// A stand-alone building tutorial of four stages (a watchtower, a bar, a pier, a visit to the
// upgrade station). It keeps no progress and starts nothing by itself: the scene launches each
// stage, typically from the previous stage's completion callback.
class TutorialBuildingsController : public Component,
                                    public SceneInstance<TutorialBuildingsController, InstancePolicy::FirstWins> {
 public:
  std::vector<Ref<GameObject>> nonTutorialBuildingsToDisable;
  Ref<BuildingController> watchingTower_1;
  Ref<GameObject> NPC_parent;
  Ref<BuildingController> bar_2;
  Ref<BuildingControllerPier> pirs_3;
  Ref<GameObject> playerMaskAndLasti;
  Event<> On_1_StageDone;
  Event<> On_2_StageDone;
  Event<> On_3_StageDone;
  Event<> On_4_StageDone;

  bool is_1_StageDone() const { return stageDone_[0]; }
  bool is_2_StageDone() const { return stageDone_[1]; }
  bool is_3_StageDone() const { return stageDone_[2]; }
  bool is_4_StageDone() const { return stageDone_[3]; }

  void StartTutorial();
  void LaunchStage_1();
  void LaunchStage_2();
  void LaunchStage_3();
  void LaunchStage_4();
  void FinishTutorial();

  void OnDestroy() override;

 private:
  void WaitForOk(void (TutorialBuildingsController::*onOk)());
  void Stage1Complete();
  void Stage2Complete();
  void Stage3Complete();
  void Stage4Complete();

  bool stageDone_[4] = {false, false, false, false};
  Subscription built1_, built2_, built3_, station_, tutorialButton_, ok_;
};

}  // namespace tw
