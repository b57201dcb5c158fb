#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "population/AnimatorControllerBase.h"
#include "population/NPCState.h"

namespace tw {

class NPCController;

// Walk and swim animation from the NPC's speed and footing each frame, and the drowning and
// drowned poses on every state change.
class NPCAnimatorController : public AnimatorControllerBase {
 public:
  static constexpr const char* kOnGround = "OnGround";
  static constexpr const char* kSpeed = "Speed";

  Ref<NPCController> npcController;  // designer-set
  std::string drowningAnimationBoolName = "IsDrowning";
  std::string drownedAnimationBoolName = "IsDrowned";

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StateChanged(NPCState state);

  Subscription stateChanged_;
};

}  // namespace tw
