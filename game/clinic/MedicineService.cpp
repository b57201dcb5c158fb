/*
 * Matches drowned swimmers brought ashore with the clinic's medics. A pulled swimmer joins the
 * queue together with its two subscriptions, while a change of the stack that still holds drowned
 * swimmers sets the waiting place and puts one medic on duty. A swimmer leaves the queue when it
 * is saved or its reanimation starts, whoever began it. The medic goes off duty once the queue is
 * empty, so `_current` marks both who is on duty and whether a new one may be chosen.
 */
#include "clinic/MedicineService.h"

#include <algorithm>

#include "clinic/MedicineAgent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/diagnostics/Log.h"
#include "platform/random/Random.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedStackController.h"

namespace tw {

DrownedAgent* MedicineService::CurrentAwaiter() const {
  if (_drowneds.empty()) return nullptr;
  DrownedAgent* head = _drowneds.front().agent.Get();
  // Only the head is considered: while it is not on the beach, nobody behind it is offered.
  return head && head->OnBeach() ? head : nullptr;
}

DrownedAgent* MedicineService::Queued(int index) const {
  return index >= 0 && index < QueueLength() ? _drowneds[index].agent.Get() : nullptr;
}

void MedicineService::OnEnable() {
  _drowneds.reserve(DrownedStackController::kReserved);
  subscriptions_ += DrownedStackController::DrownedStackChanged.Subscribe(
      [this](DrownedStackController* controller) { OnDrownedStackChanged(controller); });
  subscriptions_ +=
      DrownedStackController::DrownedAgentPulled.Subscribe([this](DrownedAgent* agent) { OnDrownedPulled(agent); });
  SpawnMedicineAgents();
}

void MedicineService::OnDisable() {
  _drowneds.clear();  // drops each swimmer's two handlers with it
  subscriptions_.Clear();
}

void MedicineService::SpawnMedicineAgents() {
  // Re-enabling never makes a second team.
  if (!_agents.empty()) return;
  // Medics are placed around the root object and become its children; this object stands in when
  // none is set.
  GameObject* root = _rootObject.Get();
  if (!root) root = &gameObject();
  Random& random = Random::Get();
  for (const ObjectTemplate& t : _agentsPrefabs) {
    const ObjectTemplate* prefab = &t;
    if (!t) continue;
    const float x = random.Range(-kSpawnSpread, kSpawnSpread);
    const float z = random.Range(-kSpawnSpread, kSpawnSpread);
    GameObject& medic = scene().Instantiate(*prefab, root->transform().Position() + Vec3(x, 0, z), Quat{}, root);
    MedicineAgent* agent = medic.GetComponent<MedicineAgent>();
    if (!agent) {
      LogWarning("Medic template '{}' has no MedicineAgent", prefab->name);
      continue;
    }
    _agents.push_back(agent);
    agent->Init(*this);
  }
}

// Keeps the medic whose turn it was if it already stands near the waiting place; otherwise the
// turn passes to the next. With three medics and `_iterator` at 2, the next is (2 + 1) % 3 = 0.
MedicineAgent* MedicineService::ResolveNextAgent() {
  // Destroyed medics go first, so the entries used below are not null.
  std::erase_if(_agents, [](const Ref<MedicineAgent>& a) { return !a; });
  if (_agents.empty()) {
    if (!warnedNoMedics_) LogWarning("The clinic has no medic; drowned swimmers wait for the lifeguard");
    warnedNoMedics_ = true;
    return nullptr;
  }
  // The list may have shrunk since the last call, which can leave the index past its end.
  if (_iterator < 0 || _iterator >= static_cast<int>(_agents.size())) _iterator = 0;
  MedicineAgent* candidate = _agents[_iterator].Get();
  GameObject* wait = WaitHelpTransform.Get();
  if (wait && Vec3::Distance(candidate->transform().Position(), wait->transform().Position()) < kNearMedicDistance)
    return candidate;
  _iterator = (_iterator + 1) % static_cast<int>(_agents.size());
  return _agents[_iterator].Get();
}

void MedicineService::OffDuty() {
  if (MedicineAgent* medic = _current.Get()) medic->Active = false;
  // The duty ends even if the medic itself no longer exists.
  _current.Reset();
}

void MedicineService::OnDrownedStackChanged(DrownedStackController* controller) {
  if (!controller || !controller->IsContainDrowned()) {
    WaitHelpTransform.Reset();
    // With swimmers still queued the medic on duty stays on duty.
    if (_drowneds.empty() && _current) OffDuty();
    return;
  }
  // A medic on duty keeps its waiting place, so a change in another stack does not redirect it.
  if (_current) return;
  WaitHelpTransform = &controller->gameObject();
  // With no medic this stays empty, so the next stack change tries again.
  _current = ResolveNextAgent();
  if (MedicineAgent* medic = _current.Get()) medic->Active = true;
}

void MedicineService::OnDrownedPulled(DrownedAgent* agent) {
  if (!agent || !agent->Drowned()) return;  // it came ashore conscious
  // Filled in place, so the subscriptions live exactly as long as the entry and end when it is
  // erased.
  QueuedSwimmer& q = _drowneds.emplace_back();
  q.agent = agent;
  q.saved = agent->SavedOnBeach.Subscribe([this, agent](bool) { OnSaved(agent); });
  // Either event removes the swimmer. If both come, the second finds no entry and changes nothing.
  q.reanimationStarted = agent->ReanimationStarted.Subscribe([this, agent] { OnSaved(agent); });
}

void MedicineService::OnSaved(DrownedAgent* agent) {
  // The swimmer whose event arrived leaves the queue, wherever it stands in it: the lifeguard may
  // have started on the second while a medic walks to the first.
  auto it =
      std::find_if(_drowneds.begin(), _drowneds.end(), [agent](const QueuedSwimmer& q) { return q.agent == agent; });
  if (it == _drowneds.end()) return;
  _drowneds.erase(it);
  // Swimmers destroyed while queued are dropped too, otherwise their entries would keep the medic
  // on duty.
  std::erase_if(_drowneds, [](const QueuedSwimmer& q) { return !q.agent; });
  if (!_drowneds.empty()) return;
  WaitHelpTransform.Reset();
  OffDuty();
}

}  // namespace tw
