#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Color.h"

namespace tw {
class BuildingController;
class Label;
}  // namespace tw

namespace tw::content {

// Tells a site the wallet can pay for from one it cannot at a glance: the price left to pay in
// the "can act" green while the wallet holds it, greyed while it does not.
class SitePriceTint : public Component {
 public:
  Ref<BuildingController> site;
  Ref<Label> price;
  Color canPay;
  Color cannotPay;

  // Whether the wallet holds what the site still needs.
  static bool CanPay(const BuildingController& site);

  void Update() override;

 private:
  int shown_ = -1;  // 1 can, 0 cannot, -1 not yet tinted
};

}  // namespace tw::content
