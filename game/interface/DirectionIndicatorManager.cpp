/*
 * Turns swimmer state changes and route events into indicators on screen. A swimmer's indicator
 * goes through AddIndicator, which removes the old one, takes another from the pool or makes it,
 * and aims it at the swimmer's object; RemoveIndicator takes it off the list and frees it for
 * reuse. The two building indicators bypass the pool: each is made when its field is empty, kept
 * there, and then only switched on and off. Both kinds share `indicatorsList`, which holds the
 * ones in use, while `pool_` holds swimmer indicators alone, free ones included.
 */
#include "interface/DirectionIndicatorManager.h"

#include <algorithm>

#include "buildings/NearestAviableBuildingRouteManager.h"
#include "buildings/NearestMoneyRouteManager.h"
#include "interface/BuildingIndicatorControllerBase.h"
#include "interface/UIDirectionIndicatorControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/diagnostics/Log.h"
#include "population/NPCController.h"

namespace tw {

namespace {
constexpr size_t kExpectedIndicators = 32;
}

// Room for 32 entries is set aside up front, so neither list reallocates during play until it
// grows past that.
void DirectionIndicatorManager::Awake() {
  indicatorsList.reserve(kExpectedIndicators);
  pool_.reserve(kExpectedIndicators);
}

void DirectionIndicatorManager::OnEnable() {
  subscriptions_ += NPCController::OnAnyNPCStateChanged.Subscribe(
      [this](NPCController* npc, NPCState state) { OnStateChanged(npc, state); });
  subscriptions_ +=
      NPCController::OnAnyNPCDrowningStopped.Subscribe([this](NPCController* npc) { RemoveIndicator(npc); });
  // The two routes: the next site the wallet can pay for, and the income waiting to be collected.
  subscriptions_ += NearestAviableBuildingRouteManager::OnNeedShowRoute.Subscribe(
      [this](Transform* site) { ShowBuildingIndicator(site ? &site->gameObject() : nullptr); });
  subscriptions_ += NearestAviableBuildingRouteManager::OnNeedHideRoute.Subscribe([this] { HideBuildingIndicator(); });
  subscriptions_ += NearestMoneyRouteManager::OnNeedShowRoute.Subscribe(
      [this](Transform* building) { ShowMoneyBuildingIndicator(building ? &building->gameObject() : nullptr); });
  subscriptions_ += NearestMoneyRouteManager::OnNeedHideRoute.Subscribe([this] { HideMoneyBuildingIndicator(); });
}

// Without this, a second enable would add a second set of handlers and each event would be handled
// twice. Indicators already on show are left as they are.
void DirectionIndicatorManager::OnDisable() { subscriptions_.Clear(); }

void DirectionIndicatorManager::OnStateChanged(NPCController* npc, NPCState state) {
  if (!npc) return;
  // Only the two danger states carry an indicator, so any other state, a rescue for instance,
  // takes it away. The shark is asked about at the moment of the change, and its template wins
  // over both others.
  switch (state) {
    case NPCState::Drowned:
      AddIndicator(npc, npc->AttackedByShark() ? sharkDirectionIndicatorPrefab : drownedNPCDirectionIndicatorPrefab);
      break;
    case NPCState::Drowning:
      AddIndicator(npc, npc->AttackedByShark() ? sharkDirectionIndicatorPrefab : drowningNPCDirectionIndicatorPrefab);
      break;
    default:
      RemoveIndicator(npc);
      break;
  }
}

UIDirectionIndicatorControllerBase* DirectionIndicatorManager::Take(const ObjectTemplate& indicatorTemplate,
                                                                    bool nameWithId) {
  // A switched-off indicator of the same template is reused as it is.
  for (Pooled& p : pool_) {
    UIDirectionIndicatorControllerBase* reused = p.indicator.Get();
    // An entry is reusable only if it is free, still alive and made from a template of the same
    // name. Its target is null at this point, cleared by RemoveIndicator, until AddIndicator sets
    // the new one.
    if (!p.free || !reused || p.templateName != indicatorTemplate.name) continue;
    p.free = false;
    reused->gameObject().SetActive(true);
    return reused;
  }
  if (!indicatorTemplate) {
    LogWarning("[DirectionIndicatorManager] No indicator template to make an indicator from");
    return nullptr;
  }
  GameObject& made = scene().Instantiate(indicatorTemplate, {}, {}, &gameObject());
  if (nameWithId) made.SetName(made.Name() + std::to_string(NPCIndicatorId));
  auto* indicator = made.GetComponent<UIDirectionIndicatorControllerBase>();
  if (!indicator) {
    LogWarning("[DirectionIndicatorManager] The template '" + indicatorTemplate.name + "' makes no indicator");
    // The object was made before its component could be checked, so it is destroyed here rather
    // than left under the parent.
    scene().Destroy(made);
    return nullptr;
  }
  // Entries whose indicator was destroyed elsewhere can never be reused; dropping them whenever a
  // new one is added keeps the pool from filling up with them.
  std::erase_if(pool_, [](const Pooled& p) { return !p.indicator; });
  pool_.push_back({indicatorTemplate.name, indicator, false});
  return indicator;
}

void DirectionIndicatorManager::AddIndicator(NPCController* npc, const ObjectTemplate& indicatorTemplate) {
  if (!npc) return;
  // Removing first keeps one indicator per swimmer and frees the old one, so Take can hand the
  // same object straight back if the template matches.
  RemoveIndicator(npc);
  UIDirectionIndicatorControllerBase* indicator = Take(indicatorTemplate, true);
  // The number goes up on reuse and on failure too, so name suffixes can skip: a first indicator
  // ends in 0, a reuse follows, and the next new one ends in 2.
  ++NPCIndicatorId;
  if (!indicator) return;
  indicator->SetTarget(&npc->gameObject());
  indicatorsList.push_back(indicator);
}

UIDirectionIndicatorControllerBase* DirectionIndicatorManager::FindIndicator(const NPCController* npc) const {
  if (!npc) return nullptr;
  for (const auto& ref : indicatorsList)
    if (UIDirectionIndicatorControllerBase* i = ref.Get(); i && i->GetTarget() == &npc->gameObject()) return i;
  return nullptr;
}

void DirectionIndicatorManager::RemoveIndicator(NPCController* npc) {
  if (!npc) return;
  // Indicators destroyed elsewhere are dropped on the way.
  std::erase_if(indicatorsList, [](const Ref<UIDirectionIndicatorControllerBase>& r) { return !r; });
  // The predicate dereferences each entry without a check, which relies on the dead ones having
  // been erased just above.
  auto it = std::find_if(indicatorsList.begin(), indicatorsList.end(),
                         [npc](const auto& r) { return r->GetTarget() == &npc->gameObject(); });
  if (it == indicatorsList.end()) return;
  UIDirectionIndicatorControllerBase* indicator = it->Get();
  indicatorsList.erase(it);
  indicator->target = nullptr;
  indicator->gameObject().SetActive(false);
  // Only pooled indicators are marked free, and only now that the target is cleared and the object
  // switched off, the state Take expects to find.
  for (Pooled& p : pool_)
    if (p.indicator.Get() == indicator) p.free = true;
}

void DirectionIndicatorManager::ShowSingle(Ref<BuildingIndicatorControllerBase>& instance,
                                           const ObjectTemplate& indicatorTemplate, GameObject* target) {
  if (!instance) {
    if (!indicatorTemplate) return;
    GameObject& made = scene().Instantiate(indicatorTemplate, {}, {}, &gameObject());
    instance = made.GetComponent<BuildingIndicatorControllerBase>();
    if (!instance) {
      LogWarning("[DirectionIndicatorManager] The template '" + indicatorTemplate.name +
                 "' makes no building indicator");
      return;
    }
  }
  BuildingIndicatorControllerBase* indicator = instance.Get();
  // Repeated requests reuse the same instance, so the list is searched first to keep it from being
  // entered twice.
  if (std::find(indicatorsList.begin(), indicatorsList.end(), Ref<UIDirectionIndicatorControllerBase>(indicator)) ==
      indicatorsList.end())
    indicatorsList.push_back(indicator);
  indicator->SetTarget(target);
  // The off-screen test runs after the new target is set. An indicator that stays hidden because
  // its target is in view still remains in the list.
  indicator->gameObject().SetActive(indicator->IsOffscreen());
}

// The instance field is kept, so the next request switches the same object on again instead of
// making another.
void DirectionIndicatorManager::HideSingle(Ref<BuildingIndicatorControllerBase>& instance) {
  BuildingIndicatorControllerBase* indicator = instance.Get();
  if (!indicator) return;
  indicator->gameObject().SetActive(false);
  std::erase_if(indicatorsList, [indicator](const auto& r) { return r.Get() == indicator; });
}

void DirectionIndicatorManager::ShowBuildingIndicator(GameObject* target) {
  ShowSingle(buildingDirectionIndicatorInstance, buildingDirectionIndicatorPrefab, target);
}
void DirectionIndicatorManager::HideBuildingIndicator() { HideSingle(buildingDirectionIndicatorInstance); }
void DirectionIndicatorManager::ShowMoneyBuildingIndicator(GameObject* target) {
  ShowSingle(moneyBuildingDirectionIndicatorInstance, moneyBuildingDirectionIndicatorPrefab, target);
}
void DirectionIndicatorManager::HideMoneyBuildingIndicator() { HideSingle(moneyBuildingDirectionIndicatorInstance); }

}  // namespace tw
