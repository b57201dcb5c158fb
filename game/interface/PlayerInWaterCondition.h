#pragma once
#include "core/BaseCondition.h"
#include "platform/core/Event.h"

namespace tw {

// Reached while the lifeguard's last water report said it was swimming; unreached before the first.
class PlayerInWaterCondition : public BaseCondition {
 public:
  bool IsReached() const override { return _isInWater; }

  void Awake() override;
  void OnDestroy() override;

 protected:
  void SetIsReached(bool value) override;

 private:
  bool _isInWater = false;
  Subscription subscription_;
};

}  // namespace tw
