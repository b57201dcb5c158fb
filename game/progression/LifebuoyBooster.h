#pragma once
#include "progression/BoosterUIBase.h"
#include "progression/PlayerLifebuoyBooster.h"

namespace tw {

// The lifebuoy's button: usable only while a drowning swimmer is within the lifebuoy's reach, as
// the booster's reach check reports it.
class LifebuoyBooster : public BoosterUIBase<PlayerLifebuoyBooster> {
 public:
  // A swimmer is within reach (the last reach report, or the last press).
  bool _isAvailable = false;

  PlayerLifebuoyBooster* Booster() const override { return PlayerLifebuoyBooster::Instance(); }
  bool IsReached() const override { return BoosterUIBase::IsReached() && _isAvailable; }

  void OnEnable() override;
  void OnDisable() override;
  void HashState(StateHash& hash) const override;

 protected:
  void SetIsReached(bool value) override;

 private:
  void OnReachReport(bool reached);
  Subscription reach_;
};

}  // namespace tw
