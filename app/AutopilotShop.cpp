/*
 * Works out which shop or booster button to tap next and hands back its screen point; the caller
 * does the tapping. ShopTap carries a visit across many calls: it opens the shop when something is
 * wanted and can be paid for, tries the hero level, then the booster, and ends with OK. What is
 * wanted is worked out afresh on each call, so a purchase changes the next step. BoosterTap looks
 * up the booster objects in the scene and keeps them for later calls.
 */
#include "app/AutopilotShop.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/LifebuoyBooster.h"
#include "progression/PlayerUpgradeSystem.h"
#include "progression/PowerUpBoosterUI.h"
#include "progression/ShopBoosterPage.h"
#include "progression/ShopHeroPage.h"
#include "progression/ShopUI.h"
#include "progression/SpeedUpBoosterUI.h"

namespace tw::app {

namespace {
// How often a player glances at the shop button, in frames.
constexpr int kLookEvery = 60;
// Taps in one visit before it closes the shop whatever it still wanted.
constexpr int kMaxTapsPerVisit = 4;

// A booster missing from the scene reads as one not run out.
int Charges(ShopBoosterType type) {
  const int amount = ShopBoosterPage::Amount(type);
  return amount < 0 ? 1 : amount;
}

// The next hero rung on offer, when the ladder has one.
const HeroUpgradeCell* NextRung(const ShopHeroPage* page) {
  if (!page) return nullptr;
  const int level = PlayerUpgradeSystem::GetCurrentUpgradeLevel();
  // The current level is also the index of the next cell: with 3 cells, level 2 is offered
  // cells[2] and level 3 has nothing left to buy.
  if (level < 0 || level >= static_cast<int>(page->cells.size())) return nullptr;
  return &page->cells[static_cast<size_t>(level)];
}

// A booster cell selling one the lifeguard has run out of, that the wallet may pay for.
const BoosterBuyCell* WantedBooster(const ShopBoosterPage* page, const std::function<bool(int)>& canSpare) {
  if (!page) return nullptr;
  for (const BoosterBuyCell& cell : page->cells)
    if (Charges(cell.boosterType) == 0 && canSpare(cell.price)) return &cell;
  return nullptr;
}

// Gives null for an empty tab or one without the page, which NextRung and WantedBooster both
// accept.
template <class T>
const T* PageOf(const Ref<GameObject>& tab) {
  const GameObject* o = tab.Get();
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

bool AutopilotShop::Tappable(const Button* button, Vec2& at) {
  if (!button || !button->IsInteractable()) return false;
  const auto* rect = button->gameObject().GetComponent<RectTransform>();
  if (!rect) return false;
  at = rect->ScreenRect().Center();
  return true;
}

bool AutopilotShop::ShopTap(const std::function<bool(int)>& canSpare, Vec2& at) {
  ShopUI* shop = ShopUI::Instance();
  if (!shop) return false;
  const auto* heroPage = PageOf<ShopHeroPage>(shop->heroTabObjs);
  const auto* boosterPage = PageOf<ShopBoosterPage>(shop->boosterTabObjs);
  const HeroUpgradeCell* rung = NextRung(heroPage);
  const bool wantHero = rung && canSpare(rung->cost);
  const BoosterBuyCell* booster = WantedBooster(boosterPage, canSpare);
  if (!shop->IsShown()) {
    tapsThisVisit_ = 0;
    // The countdown runs on below zero while nothing is wanted, so a later wish is acted on at
    // once. It is set back to 60 only when the shop is about to be opened.
    if (--framesToLook_ > 0 || (!wantHero && !booster)) return false;
    framesToLook_ = kLookEvery;
    const GameObject* button = Engine::Current().scene().Find("ShopButton");
    return button && Tappable(button->GetComponent<Button>(), at);
  }
  // Counts calls with the shop open, including the one that switches tabs. Calls 1 to 4 may buy;
  // from the fifth on only OK is offered, so a purchase that does not go through cannot keep the
  // shop open.
  if (++tapsThisVisit_ <= kMaxTapsPerVisit) {
    if (wantHero && !shop->IsBoosterTabShown() && Tappable(rung->buyBtn.Get(), at)) return true;
    if (booster) {
      // Switching tabs takes a call of its own, and the purchase follows on a later one. Nothing
      // here switches back, so the hero level has to be tried first.
      if (!shop->IsBoosterTabShown()) return Tappable(shop->boostersTabBtn.Get(), at);
      if (Tappable(booster->buyBtn.Get(), at)) return true;
    }
  }
  return Tappable(shop->okButton.Get(), at);
}

void AutopilotShop::FindBoosterButtons() {
  Scene& scene = Engine::Current().scene();
  // Each search runs only while its reference is empty, so a booster that turns up later is still
  // found.
  if (!lifebuoy_) lifebuoy_ = scene.FindObjectOfType<LifebuoyBooster>();
  if (!speed_) speed_ = scene.FindObjectOfType<SpeedUpBoosterUI>();
  if (!power_) power_ = scene.FindObjectOfType<PowerUpBoosterUI>();
}

bool AutopilotShop::BoosterTap(bool chainFull, Vec2& at) {
  FindBoosterButtons();
  if (const LifebuoyBooster* b = lifebuoy_.Get(); b && Tappable(b->GetButton(), at)) return true;
  if (const SpeedUpBoosterUI* b = speed_.Get(); b && Tappable(b->GetButton(), at)) return true;
  if (const PowerUpBoosterUI* b = power_.Get(); chainFull && b && Tappable(b->GetButton(), at)) return true;
  return false;
}

}  // namespace tw::app
