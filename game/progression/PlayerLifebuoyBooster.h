#pragma once
#include <vector>

#include "progression/PlayerBoosterBase.h"

namespace tw {

class Collider;

// Throws a lifebuoy from the lifeguard to the nearest drowning swimmer within reach.
class PlayerLifebuoyBooster : public PlayerBoosterBase<PlayerLifebuoyBooster> {
 public:
  // Whether a cast would succeed now; raised every `delayBeforeCheck` seconds while someone listens.
  static inline StaticEvent<bool> OnLifebuoyCastCheckerUpdate;

  float sphereCastRadius = 20;
  float lifebuoyFlyingHeight = 10;
  float delayBeforeCheck = 0;
  float checkerTimer = 0;

  const char* AmountPrefsName() const override;
  BoosterType ThisBoosterType() const override { return BoosterType::Lifebuoy; }
  bool Activate() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void HashState(StateHash& hash) const override;

 private:
  // The swimmers' lifebuoy targets within reach, oldest first.
  const std::vector<Collider*>& TargetsInReach();
  std::vector<Collider*> hits_;
};

}  // namespace tw
