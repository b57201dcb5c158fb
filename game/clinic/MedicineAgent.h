#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace tw {

class Animator;
class DrownedAgent;
class GameObject;
class MedicineService;
class NavMeshAgent;

// A medic's duty flag and its treatment of one swimmer: walk over, reanimate, wake it up.
class MedicineAgent : public Component {
 public:
  Ref<MedicineService> _service;
  Ref<Animator> _animator;
  Ref<NavMeshAgent> _navMeshAgent;
  // On duty; written only by the service.
  bool Active = false;

  void Init(MedicineService& service);

  GameObject* ClinicPlace() const;
  GameObject* SourceTarget() const;
  DrownedAgent* Current() const;
  bool Wait() const;
  // The first other medic of the clinic, or null.
  GameObject* AnotherAgent() const;
  bool IsCurrentReanimateProcess() const { return _reanimation.Running(); }

  // Starts treating the current awaiter unless a treatment is under way.
  void ReanimateCurrent();

 private:
  Sequence Reanimation(Ref<DrownedAgent> agent);
  void SetVertical(float value);

  SequenceHandle _reanimation;
};

}  // namespace tw
