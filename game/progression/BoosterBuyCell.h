#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progression/ShopBoosterType.h"

namespace tw {

// One booster offer of the shop: a charge for its price.
struct BoosterBuyCell {
  static constexpr const char* kPlusOneClip = "BoosterPlusOneAnim";

  int price = 0;
  Ref<Image> iconImage;
  Ref<Button> buyBtn;
  Ref<Label> buyBtnText;
  Ref<Button> freeBtn;
  Ref<Label> freeBtnText;
  ShopBoosterType boosterType = ShopBoosterType::Lifebuoy;
  // Shown instead of the buttons once the booster holds its maximum.
  Ref<GameObject> completeObj;
  Ref<GameObject> lockedObj;
  Ref<Image> moneyBuyBtnIcon;
  // The current charge count.
  Ref<Label> amountTxt;
  Ref<LegacyAnimation> anim;
};

}  // namespace tw
