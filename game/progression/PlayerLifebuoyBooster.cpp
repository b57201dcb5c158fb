/*
 * Looks for swimmers' lifebuoy targets around the lifeguard, both for a timed report to the
 * interface and for the cast itself. Both use the same sphere and the same LifebuoyOf filter, so
 * the report agrees with what Activate would find.
 */
#include "progression/PlayerLifebuoyBooster.h"

#include "core/GameLayers.h"
#include "core/PersistentKeys.h"
#include "economy/BezierCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "population/DrowingAgentsObserver.h"
#include "population/NPCLifebuoyCollider.h"
#include "population/NPCLifebuoyComponent.h"
#include "telemetry/Statistics.h"

namespace tw {
namespace {

// Null when the collider has no target component, the target has no lifebuoy, or the lifebuoy
// cannot accept a throw now.
NPCLifebuoyComponent* LifebuoyOf(const Collider* collider) {
  const auto* target = collider->gameObject().GetComponent<NPCLifebuoyCollider>();
  NPCLifebuoyComponent* lifebuoy = target ? target->ActualNpcLifebuoyComponent() : nullptr;
  return lifebuoy && lifebuoy->canAcceptLifebouy ? lifebuoy : nullptr;
}

}  // namespace

const char* PlayerLifebuoyBooster::AmountPrefsName() const { return PersistentKeys::LifebouyAmount; }

void PlayerLifebuoyBooster::Awake() { hits_.reserve(64); }

void PlayerLifebuoyBooster::Start() {
  // The interface's "near" drowning swimmers are those this booster can reach.
  if (DrowingAgentsObserver* observer = DrowingAgentsObserver::Instance()) observer->_nearDist = sphereCastRadius;
}

// The result is the shared hits_ buffer, refilled by each call, so callers must finish with it
// before asking again.
const std::vector<Collider*>& PlayerLifebuoyBooster::TargetsInReach() {
  Physics::OverlapSphere(transform().Position(), sphereCastRadius, 1 << Layers::LifebuoyColliderNPC, hits_);
  return hits_;
}

void PlayerLifebuoyBooster::HashState(StateHash& hash) const { hash.Add(checkerTimer); }

void PlayerLifebuoyBooster::Update() {
  checkerTimer += Time::Get().DeltaTime();
  if (checkerTimer <= delayBeforeCheck) return;
  // The physics query is skipped while nobody listens, and also without a charge, when the answer
  // is false anyway.
  if (OnLifebuoyCastCheckerUpdate.ListenerCount() > 0) {
    bool ready = false;
    if (Amount() > 0)
      for (const Collider* c : TargetsInReach()) ready = ready || LifebuoyOf(c) != nullptr;
    OnLifebuoyCastCheckerUpdate.Raise(ready);
  }
  // Restarts from zero, dropping any excess. With the default delay of 0, each frame that advances
  // time makes a check.
  checkerTimer = 0;
}

bool PlayerLifebuoyBooster::Activate() {
  const Vec3 from = transform().Position();
  const Collider* nearest = nullptr;
  NPCLifebuoyComponent* lifebuoy = nullptr;
  float best = 0;
  // Ties keep the earlier; a swimmer whose lifebuoy is already on its way is passed over, so a
  // charge is never spent on a throw that would be refused.
  for (const Collider* c : TargetsInReach()) {
    NPCLifebuoyComponent* candidate = LifebuoyOf(c);
    if (!candidate) continue;
    // Squared distances order the same as real ones, so no root is needed: 3 and 4 units compare
    // as 9 and 16.
    const float d = (c->transform().Position() - from).SqrMagnitude();
    if (!nearest || d < best) {
      nearest = c;
      lifebuoy = candidate;
      best = d;
    }
  }
  // CastBooster spends no charge on false, so every refusal must leave before the throw starts.
  if (!lifebuoy) return false;
  LogInfo("lifebuoy to {}", lifebuoy->gameObject().Name());
  const Vec3 target = nearest->transform().Position();
  Vec3 middle = (from + target) * 0.5f;
  // From (0, 0, 0) to a target at (8, 0, 0) with height 10, the middle point is (4, 10, 0). The
  // curve ends at the lifebuoy's own end position, not at the collider.
  middle.y += lifebuoyFlyingHeight;
  lifebuoy->StartLifebuoyOperation(BezierCurve(from, middle, lifebuoy->lifebuoyEndPosition()));
  if (Statistics* stats = Statistics::Instance()) stats->AddMetric("used_bayou", 1);
  return true;
}

}  // namespace tw
