#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class ParticleEffect;

// The lifeguard's splashes: one set while swimming, one while wading in shallow water.
class PlayerWaterParticles : public Component {
 public:
  std::vector<Ref<ParticleEffect>> waterParticles;
  std::vector<Ref<ParticleEffect>> semiWaterParticles;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void SetPlaying(const std::vector<Ref<ParticleEffect>>& effects, bool playing);
  Subscription water_;
  Subscription semiWater_;
};

}  // namespace tw
