#pragma once
#include <functional>
#include <vector>

#include "buildings/BuildingGlobalController.h"
#include "core/PersistentKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/Sequence.h"

namespace tw {

class BuildingController;
class BuildingMoneyProduce;
class DrownedAgent;
class GameObject;
class MapArea;
class MapManager;
class NPCManager;
class TutorialNPCSaver;
class UpgradeBuilding;

// The main tutorial: five stages that lead a new player from the first building to the first
// upgrade (the watchtower, the first rescue, the bar, the bar's money, the upgrade station).
// Until it ends the other buildings are hidden, random drowning is off and the booster panel is
// hidden. Its progress is the count of completed stages in the preference store, so a player who
// leaves resumes at the first stage not completed.
class TutorialManager : public Component, public SceneInstance<TutorialManager, InstancePolicy::FirstWins> {
 public:
  static constexpr int kStageCount = 5;
  static constexpr int kInitialMoney = 590;
  static constexpr const char* kInitialMoneyReason = "initial";
  static constexpr const char* kStagesKey = PersistentKeys::CompletedTutorialStages;
  static constexpr const char* kInitialMoneyKey = PersistentKeys::TutorialInitialMoneyGiven;

  // Raised each time the tutorial is found or made complete: at the end of the fifth stage and at
  // the first frame of every later start. It is the registry's signal, so the buildings below
  // hear it without knowing the tutorial.
  static inline StaticEvent<>& OnTutorialEnd = BuildingGlobalController::OnTutorialEnd;
  // A stage began (its number, 1..5); for the interface and the run summary.
  static inline StaticEvent<int> OnStageStarted;

  Ref<MapManager> mapManager;
  Ref<NPCManager> npcManager;
  Ref<TutorialNPCSaver> tutorialNPCSaver;
  Ref<BuildingController> watchTowerBuilding;
  Ref<BuildingController> barBuilding;
  Ref<BuildingMoneyProduce> barMoneyProducer;
  int moneyAmountRequirementFor_Bar = 600;
  Ref<UpgradeBuilding> upgradeBuilding;
  int capacityUpgradePrice_1 = 100;
  int npcDrowningCountFor_Upgrade = 10;
  float npcDrowningIntervalsFor_Upgrade = 20;
  Ref<MapArea> mapAreaForDrowningNPC;
  Ref<GameObject> boosterPanel;
  std::vector<Ref<GameObject>> nonTutorialBuildingsToDisable;
  int completedStagesCount = 0;
  Ref<DrownedAgent> drownedAgent;

  // "CompletedTutorialStages" = 0.
  static void ClearTutorialDataProgress();

  // The stage running (1..5), or 0 once the tutorial is over.
  int CurrentStage() const { return currentStage_; }
  bool IsTutorialOver() const { return completedStagesCount >= kStageCount; }
  // A stage waits for the OK of the window on screen.
  bool WaitingForOk() const { return ok_.Active(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void HashState(StateHash& hash) const override;

 private:
  void StartNextStage();
  void EndTutorial();
  void StartStage1();
  void StartStage2();
  void StartStage3();
  void StartStage4();
  void StartStage5();
  void WatchTowerBuilt(bool waitForOk);
  void OfferBar();
  void BarBuilt(bool waitForOk);
  void OfferUpgradeStation();
  void AtUpgradeStation();
  void CompleteStage(int count);
  void ClearTutorialProgress();
  // Calls `built` (with true) when the site finishes, or at once (with false) when it was finished
  // before this start: a site saved as built raises its completion no more, and the stage must
  // not wait for it.
  void WhenBuilt(BuildingController& site, std::function<void(bool)> built);
  void WaitForOk(std::function<void()> onOk);
  void SetInput(bool enabled);
  void ShowRoute(GameObject* target, float markerY);

  int currentStage_ = 0;
  // What the wallet must hold for the bar to be offered, decided as the bar's stage starts.
  int barMoneyNeeded_ = 0;
  Subscription built_;
  Subscription ok_;
  Subscription money_;
  Subscription saved_;
  Subscription coinSpawn_;
  Subscription barCoin_;
  Subscription station_;
  Subscription stationLeft_;
  Subscription tutorialButton_;
  SequenceHandle spawns_;
};

}  // namespace tw
