/*
 * Keeps the carried agents in a vector whose back is the top, and a static count that others can
 * read without the instance. AddDrownedAgent and PullDrownedAgent change both and announce the
 * count through SetCount, while FixedUpdate drags the links into line from the top down.
 */
#include "rescue/DrownedStackController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "rescue/DrownedAgent.h"
#include "rescue/PulledAgent.h"

namespace tw {

void DrownedStackController::Awake() { _drowneds.reserve(kReserved); }

// The count is static and would otherwise outlive the chain it describes.
void DrownedStackController::OnDestroy() { _count = 0; }

void DrownedStackController::SetCount(int count) {
  _count = count;
  DrownedStackChanged.Raise(Instance());
  OnDrownedCountChanged.Raise(count);
}

PulledAgent* DrownedStackController::Current() const { return _drowneds.empty() ? nullptr : _drowneds.back().Get(); }

bool DrownedStackController::IsContainDrowned() const {
  for (auto it = _drowneds.rbegin(); it != _drowneds.rend(); ++it)
    if (auto* swimmer = dynamic_cast<DrownedAgent*>(it->Get())) return swimmer->Drowned();
  return false;
}

void DrownedStackController::AddDrownedAgent(PulledAgent* agent) {
  if (!agent) return;
  _drowneds.push_back(agent);
  SetCount(*_count + 1);
}

PulledAgent* DrownedStackController::PullDrownedAgent() {
  if (*_count <= 0 || _drowneds.empty()) return nullptr;
  // The count is written first, so listeners still see the agent on the stack.
  PulledAgent* top = _drowneds.back().Get();
  SetCount(*_count - 1);
  _drowneds.pop_back();
  if (auto* swimmer = dynamic_cast<DrownedAgent*>(top)) DrownedAgentPulled.Raise(swimmer);
  return top;
}

void DrownedStackController::FixedUpdate() {
  GameObject* owner = _owner.Get();
  if (!owner || _drowneds.empty()) return;
  const float step = std::min(1.0f, 20.0f * Time::Get().FixedDeltaTime());
  Vec3 leader = owner->transform().Position();
  float gap = 1;
  for (auto it = _drowneds.rbegin(); it != _drowneds.rend(); ++it) {
    PulledAgent* agent = it->Get();
    if (!agent) continue;
    Transform& t = agent->transform();
    const Vec3 p(leader.x, _yPos, leader.z);
    const Vec3 q0 = t.Position();
    const Vec3 q(q0.x, _yPos, q0.z);
    const float d = Vec3::Distance(p, q);
    // A link closes in only when it is farther off than gap: at distance 3 with gap 1.5 the target
    // is halfway to the leader, while at distance 1 it keeps its horizontal place.
    const Vec3 target = d > gap ? p + (q - p) * (gap / d) : q;
    t.SetPosition(q0 + (target - q0) * step);
    // Facing away from the one it follows.
    t.LookAt(p);
    t.Rotate(Vec3::Up(), 180);
    // Taken after the move, so the next link follows where this one now is.
    leader = t.Position();
    gap = _space;
  }
}

}  // namespace tw
