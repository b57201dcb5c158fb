#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tw {

// One rung of the shop's hero ladder: the hero level it grants, the capacity level that comes
// with it, and its price.
struct HeroUpgradeCell {
  Ref<Image> iconImage;
  Ref<Image> buyBtnImage;
  Ref<Label> buyBtnText;
  Ref<Image> freeBtnImage;
  Ref<Label> freeBtnText;
  Ref<Button> buyBtn;
  Ref<Button> freeBtn;
  int cost = 0;
  int levelUpgrade = 0;
  int newCapacity = 0;
  // Bought.
  Ref<GameObject> completeObj;
  // Not yet buyable.
  Ref<GameObject> lockedObj;
  Ref<Image> moneyBuyBtnIcon;
};

}  // namespace tw
