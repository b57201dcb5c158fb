#pragma once
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "rescue/PulledAgent.h"

namespace tw {

class GameObject;
class RescuerAgent;

// A shark caught in a trap, hauled ashore like a swimmer for a reward, then put back in its trap.
// The trap that catches it and its effects come with the sharks; until then the trap's hooks
// here do nothing.
class SharkStackPulledAgent : public PulledAgent {
 public:
  static constexpr int kReward = 50;
  static constexpr const char* kMoneyReason = "Shark from trap";

  Event<> OnLandedOnBeach;
  // Any trap shark landed ashore, for whoever counts them (the run summary, tests).
  static inline StaticEvent<> OnAnySharkLandedOnBeach;
  Ref<RescuerAgent> rescuerAgent;   // found in the scene at creation when not set
  Ref<GameObject> parentTransform;  // its place in the trap
  Vec3 startingLocalPosition{};
  Quat startingModelRotation{};
  Vec3 startingModelPosition{};

  // The trap's side, set by the trap: hide its water effects, play its landing effect.
  std::function<void()> disableTrapVFX;
  std::function<void()> playTrapLandingVFX;

  void PullIntoChain();
  void SetModelRotationPositionInChain();
  void DisableSharkVFX();
  void LandingOnBeach();
  void ReturnToTrap();
  void ResetModelRotationPosition();

  void Awake() override;
  void OnDestroy() override;

 private:
  Subscription flightEnded_;
};

}  // namespace tw
