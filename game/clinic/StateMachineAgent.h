#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "core/GameLayers.h"
#include "platform/physics/LayerMask.h"

namespace tw {

class Animator;
class MedicineAgent;
class NavMeshAgent;

// A medic's walking behaviour, run each physics step: idle at the clinic, wait on the shore
// between the lifeguard and the middle of the island, treat the queue, walk back.
class StateMachineAgent : public Component {
 public:
  enum class State : int32_t { Idle = 0, AwaitDrowned = 1, Reanimate = 2, WalkToClinic = 3 };

  static constexpr const char* AnimatorVertical = "vertical";
  static constexpr const char* AnimatorIdleTrigger = "dance";

  State _current = State::Idle;
  LayerMask _mask = LayerMask::Bit(Layers::Ground);
  float _minY = 0.34f;  // height the ground ray starts at
  float _speed = 8;
  Ref<MedicineAgent> _medicineAgent;
  Ref<Animator> _animator;
  Ref<NavMeshAgent> _navMeshAgent;
  Vec3 _target{};
  float _nextTimeUpdate = 0;

  State Current() const { return _current; }
  // The shore point on the lifeguard's side; the world origin when the ray finds no ground.
  Vec3 ResolveGroundPosition() const;
  // Walks, runs or stands by the squared distance to the target; stands without one.
  void ResolveSpeed(std::optional<Vec3> target);

  void Awake() override;
  void FixedUpdate() override;

 private:
  void SetVertical(float value);
  void StopNav();
  void ResumeNav(float speed);
  void FaceAtOwnHeight(Vec3 point);
};

}  // namespace tw
