#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class Collider;
class GameObject;
class ParticleEffect;
class SharkStackPulledAgent;

// A built shark trap: now and then, while nobody is looking, a shark turns up caught in it. The
// lifeguard takes the shark by walking in with room on its stack, carries it ashore like a
// swimmer and throws it for a reward; the shark then goes back into the trap.
class SharkTrapController : public Component {
 public:
  Ref<SharkStackPulledAgent> sharkStackPulledAgent;  // the one on the trap's object when not set
  Ref<GameObject> trapDoor;
  Ref<GameObject> sharkInTrap;  // a direct child of the trap while it is in the trap
  Ref<ParticleEffect> gettingSharkFromTrapEffect;
  float openRotation = -152.734f;
  float closeRotation = 0;
  float spawnChance = 1;
  bool isEmpty = true;

  // For whoever watches the traps (the run summary, tests): a trap caught a shark; the lifeguard
  // took one out of its trap.
  static inline StaticEvent<> OnAnySharkTrapped;
  static inline StaticEvent<> OnAnySharkTakenFromTrap;

  void SpawnSharkInTrap();
  void OpenTrap();
  void CloseTrap();

  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void HashState(StateHash& hash) const override;

 private:
  Sequence Refill();
  // Deactivating the trap's object (a hidden site) stops the refill; it starts again when shown,
  // or the trap would never catch another shark.
  SequenceHandle refill_;
};

}  // namespace tw
