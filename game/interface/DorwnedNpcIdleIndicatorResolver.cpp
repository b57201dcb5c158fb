/*
 * Runs a countdown from a drowned swimmer's landing and asks the indicator manager for an
 * indicator when it ends. The landing event starts it, Update runs it down, and the start of a
 * reanimation or a disable cancels it.
 */
#include "interface/DorwnedNpcIdleIndicatorResolver.h"

#include "interface/DirectionIndicatorManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "population/NPCController.h"
#include "rescue/DrownedAgent.h"

namespace tw {

void DorwnedNpcIdleIndicatorResolver::Awake() {
  drownedAgent_ = gameObject().GetComponent<DrownedAgent>();
  npc_ = gameObject().GetComponent<NPCController>();
}

void DorwnedNpcIdleIndicatorResolver::OnEnable() {
  if (DrownedAgent* agent = drownedAgent_.Get()) {
    landed_ = agent->LandedOnBeach.Subscribe([this] { OnLandedOnBeach(); });
    reanimation_ = agent->ReanimationStarted.Subscribe([this] { OnReanimationStarted(); });
  }
}

void DorwnedNpcIdleIndicatorResolver::OnDisable() {
  landed_.Reset();
  reanimation_.Reset();
  waiting_ = false;
}

void DorwnedNpcIdleIndicatorResolver::OnLandedOnBeach() {
  const DrownedAgent* agent = drownedAgent_.Get();
  if (!agent || !agent->Drowned()) return;
  // A further landing while the wait is running starts it again from the full `_timer`.
  waiting_ = true;
  remaining_ = _timer;
}

void DorwnedNpcIdleIndicatorResolver::OnReanimationStarted() {
  waiting_ = false;
  // This removes whatever indicator the manager holds for the swimmer, whether or not the
  // countdown added it.
  if (DirectionIndicatorManager* manager = DirectionIndicatorManager::Instance()) manager->RemoveIndicator(npc_.Get());
}

void DorwnedNpcIdleIndicatorResolver::Update() {
  if (!waiting_) return;
  remaining_ -= Time::Get().DeltaTime();
  if (remaining_ > 0) return;
  // Clearing the flag makes the request happen once per landing, even if no manager exists to take
  // it.
  waiting_ = false;
  if (DirectionIndicatorManager* manager = DirectionIndicatorManager::Instance())
    manager->AddIndicator(npc_.Get(), drownedNPCDirectionIndicatorPrefab);
}

}  // namespace tw
