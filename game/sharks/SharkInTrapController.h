#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class Animator;
class GameObject;
class ParticleEffect;
class Transform;

// A shark caught in a trap: it thrashes while the lifeguard is near, splashes, and leaves a
// splash on the beach where it lands after the throw.
class SharkInTrapController : public Component {
 public:
  Ref<Animator> animator;
  Ref<GameObject> playerTransform;  // the lifeguard; found by the tag "Player" at first frame when not set
  float rampageRange = 10;
  Ref<GameObject> waterEffects_0;
  Ref<GameObject> waterEffects_1;
  Ref<ParticleEffect> landingEffect;
  bool isRampaging = false;

  void DisableVFX();
  void PlayLandingOnBeachEffect();

  void Awake() override;
  void Start() override;
  void Update() override;
  void HashState(StateHash& hash) const override;
};

}  // namespace tw
