/*
 * Opens and closes the shop window and switches its two tabs by setting objects active. Awake
 * gathers the button and station subscriptions, and Start then hides the window quietly. There is
 * no separate open flag: IsShown reads the first window object, so an empty list counts as closed.
 */
#include "progression/ShopUI.h"

#include "buildings/UpgradeBuilding.h"
#include "platform/diagnostics/Log.h"
#include "progression/ShopWidgets.h"
#include "telemetry/Statistics.h"
#include "telemetry/TutorialStep.h"

namespace tw {

using namespace shop_widgets;

void ShopUI::Awake() {
  if (Button* hero = heroTabBtn.Get()) subscriptions_ += hero->onClick.Subscribe([this] { ShowHeroPage(); });
  if (Button* boosters = boostersTabBtn.Get())
    subscriptions_ += boosters->onClick.Subscribe([this] { ShowBoosterPage(); });
  anim = gameObject().GetComponent<LegacyAnimation>();
  // The OK button tells the pause control the shop closed, and (the window's own wiring) hides it.
  if (Button* ok = okButton.Get())
    subscriptions_ += ok->onClick.Subscribe([this] {
      // Raised before the window goes, the reverse of HideShop, so a handler that asks IsShown
      // here still finds it open.
      OnShopUIHide.Raise();
      HideShopNoEvent();
    });
  // The upgrade station opens the shop while the lifeguard stands at it and hides it as it leaves.
  subscriptions_ += UpgradeBuilding::OnShowShop.Subscribe([this] { ShowShop(); });
  subscriptions_ += UpgradeBuilding::OnHideShop.Subscribe([this] {
    // After the OK button has closed the shop, leaving the station must not raise OnShopUIHide a
    // second time.
    if (IsShown()) HideShop();
  });
}

// No event here, since listeners have not been told of any opening.
void ShopUI::Start() { HideShopNoEvent(); }

void ShopUI::OnDestroy() { subscriptions_.Clear(); }

void ShopUI::SetWindowActive(bool active) {
  for (const auto& object : mainShopObjs) SetActive(object, active);
}

void ShopUI::ShowShop() {
  SetWindowActive(true);
  SetActive(heroTabObjs, true);
  SetActive(boosterTabObjs, false);
  if (LegacyAnimation* a = anim.Get()) a->Play(kOpenClip);
  OnShopUIShow.Raise();
  if (Statistics* stats = Statistics::Instance()) stats->AddMetric("shop_open", 1);
}

void ShopUI::ActivateBoosterTab() {
  SetWindowActive(true);
  ShowBoosterPage();
}

void ShopUI::ShowBoosterPage() {
  SetActive(heroTabObjs, false);
  SetActive(boosterTabObjs, true);
  // Sent for the tab button and for ActivateBoosterTab alike, since both come through here.
  TutorialStep::Send("080", "shop_booster");
}

void ShopUI::ShowHeroPage() {
  SetActive(heroTabObjs, true);
  SetActive(boosterTabObjs, false);
}

void ShopUI::HideShop() {
  SetWindowActive(false);
  OnShopUIHide.Raise();
  LogInfo("HideShop");
}

void ShopUI::HideShopNoEvent() { SetWindowActive(false); }

bool ShopUI::IsShown() const {
  const GameObject* window = mainShopObjs.empty() ? nullptr : mainShopObjs.front().Get();
  return window && window->ActiveSelf();
}

// Hiding the window does not switch the tabs, so the tab's own flag may still be set; the window
// is asked as well.
bool ShopUI::IsBoosterTabShown() const {
  const GameObject* tab = boosterTabObjs.Get();
  return IsShown() && tab && tab->ActiveSelf();
}

}  // namespace tw
