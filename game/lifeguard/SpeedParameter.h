#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class RescuerAgent;

// The lifeguard's water flags and its run speed, kept up to date with the upgrades.
class SpeedParameter : public Component {
 public:
  float _speedInSemiWaterModifier = 0.5f;
  float _speedInWaterModifier = 0.8f;
  // Standing in shallow water / swimming (set by the water detection).
  bool SemiWater = false;
  bool Water = false;
  // The rescue rig among the lifeguard's children; the rig introduces itself when it wakes.
  Ref<RescuerAgent> _rescuerAgent;

  // The swim speed while swimming, else the run speed.
  float CurrentSpeed() const;
  // The speed factor of the water the lifeguard is in.
  float CurrentMod() const;
  float RunSpeed() const { return _currentSpeed; }

  void OnEnable() override;
  void OnDisable() override;
  void HashState(StateHash& hash) const override;

 private:
  float _currentSpeed = 0;
  Subscription speedUpdated_;
};

}  // namespace tw
