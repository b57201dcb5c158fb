/*
 * Redraws a line on each Update from the player through the agents on the stack, in stack order,
 * rebuilding the points from scratch so that agents added or lost since the last frame need no
 * separate handling.
 */
#include "rescue/RopeForDrownedNPCController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/presentation/LineRenderer.h"
#include "rescue/DrownedStackController.h"
#include "rescue/PulledAgent.h"

namespace tw {

void RopeForDrownedNPCController::Awake() {
  if (!lineRenderer) lineRenderer = gameObject().GetComponent<LineRenderer>();
  if (!drownedStackController) drownedStackController = DrownedStackController::Instance();
  agents_.reserve(DrownedStackController::kReserved);
}

void RopeForDrownedNPCController::Update() {
  LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  agents_.clear();
  if (DrownedStackController* stack = drownedStackController.Get())
    for (const auto& agent : stack->Drowneds())
      if (agent) agents_.push_back(agent.Get());
  GameObject* player = playerTransform.Get();
  if (agents_.empty() || !player) {
    line->SetPositionCount(0);
    return;
  }
  const Vec3 up(0, offset, 0);
  // One point more than there are agents, for the player at index 0: three agents give a count of
  // 4 and fill indices 1 to 3.
  line->SetPositionCount(static_cast<int>(agents_.size()) + 1);
  line->SetPosition(0, player->transform().Position() + up);
  for (size_t i = 0; i < agents_.size(); ++i)
    line->SetPosition(static_cast<int>(i) + 1, agents_[i]->transform().Position() + up);
}

}  // namespace tw
