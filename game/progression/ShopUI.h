#pragma once
#include <vector>

#include "core/PauseSignals.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/ui/Button.h"

namespace tw {

// The shop window with its two tabs: hero levels and booster charges. It opens at the upgrade
// station (and when the tutorials open it), the game pauses a little after it opens, and its OK
// button closes it again.
class ShopUI : public Component, public SceneInstance<ShopUI, InstancePolicy::FirstWins> {
 public:
  static constexpr const char* kOpenClip = "Upgrades_Open";
  static inline StaticEvent<>& OnShopUIShow = PauseSignals::ShopUIShow;
  static inline StaticEvent<>& OnShopUIHide = PauseSignals::ShopUIHide;

  // The window's objects, shown and hidden together.
  std::vector<Ref<GameObject>> mainShopObjs;
  Ref<GameObject> heroTabObjs;
  Ref<GameObject> boosterTabObjs;
  Ref<Button> heroTabBtn;
  Ref<Button> boostersTabBtn;
  Ref<Button> okButton;
  // Taken from the same object at creation; holds "Upgrades_Open".
  Ref<LegacyAnimation> anim;

  // On the hero tab, with the opening animation, the pause and the "shop_open" count.
  void ShowShop();
  void HideShop();
  void HideShopNoEvent();
  // Straight onto the booster tab: no animation, no event, no count.
  void ActivateBoosterTab();
  void ShowHeroPage();
  void ShowBoosterPage();

  // The window is up (its first object active).
  bool IsShown() const;
  bool IsBoosterTabShown() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetWindowActive(bool active);
  Subscriptions subscriptions_;
};

}  // namespace tw
