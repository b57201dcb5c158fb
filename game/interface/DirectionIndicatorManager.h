#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "population/NPCState.h"

namespace tw {
class BuildingIndicatorControllerBase;
class GameObject;
class NPCController;
class UIDirectionIndicatorControllerBase;
}  // namespace tw

namespace tw {

// Creates and removes the direction indicators from the gameplay events: one for each drowning
// or drowned swimmer (the shark's when a shark holds it), and the two single building indicators,
// shown while their target is off screen. Its object is the indicators' full-screen parent.
//
// Indicators are reused: a removed one is switched off and kept for the next swimmer made from
// the same template, so a rescue after the first ones makes no new objects.
class DirectionIndicatorManager : public Component,
                                  public SceneInstance<DirectionIndicatorManager, InstancePolicy::LatestWins> {
 public:
  ObjectTemplate drowningNPCDirectionIndicatorPrefab;
  ObjectTemplate drownedNPCDirectionIndicatorPrefab;
  ObjectTemplate sharkDirectionIndicatorPrefab;
  ObjectTemplate buildingDirectionIndicatorPrefab;
  ObjectTemplate moneyBuildingDirectionIndicatorPrefab;

  Ref<BuildingIndicatorControllerBase> buildingDirectionIndicatorInstance;
  Ref<BuildingIndicatorControllerBase> moneyBuildingDirectionIndicatorInstance;
  int NPCIndicatorId = 0;
  std::vector<Ref<UIDirectionIndicatorControllerBase>> indicatorsList;

  // Replaces the NPC's indicator with one made from `indicatorTemplate`.
  void AddIndicator(NPCController* npc, const ObjectTemplate& indicatorTemplate);
  void RemoveIndicator(NPCController* npc);
  // The live indicator pointing at the NPC's object, or null.
  UIDirectionIndicatorControllerBase* FindIndicator(const NPCController* npc) const;

  // The building route and the money route: show the single indicator at a target (visible only
  // while it is off screen, decided at each request), or hide it.
  void ShowBuildingIndicator(GameObject* target);
  void HideBuildingIndicator();
  void ShowMoneyBuildingIndicator(GameObject* target);
  void HideMoneyBuildingIndicator();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Every NPC indicator made, by the name of its template; free ones wait switched off.
  struct Pooled {
    std::string templateName;
    Ref<UIDirectionIndicatorControllerBase> indicator;
    bool free = false;
  };

  void OnStateChanged(NPCController* npc, NPCState state);
  UIDirectionIndicatorControllerBase* Take(const ObjectTemplate& indicatorTemplate, bool nameWithId);
  void ShowSingle(Ref<BuildingIndicatorControllerBase>& instance, const ObjectTemplate& indicatorTemplate,
                  GameObject* target);
  void HideSingle(Ref<BuildingIndicatorControllerBase>& instance);

  std::vector<Pooled> pool_;
  Subscriptions subscriptions_;
};

}  // namespace tw
