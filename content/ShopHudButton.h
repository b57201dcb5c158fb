#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace tw::content {

// The HUD's shop button: opens the shop on its hero tab. A new player first meets the shop at
// the upgrade station in the tutorial, so the button shows once the tutorial is over (at once in
// a scene without a tutorial).
class ShopHudButton : public Component {
 public:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Subscription clicked_;
  Subscription tutorialEnd_;
};

}  // namespace tw::content
