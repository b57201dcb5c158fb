/*
 * Paints the booster cells from the wallet and the boosters in the scene, and sells charges from
 * them. ResetCells wires a buy handler only where the wallet covers the price. A press runs Buy,
 * which leaves paying, adding and reporting to BuyButton and then plays the cell's animation.
 * BuyButton ends in ResetCells, so the cells are painted again after each attempt, paid or
 * refused.
 */
#include "progression/ShopBoosterPage.h"

#include <charconv>
#include <string_view>

#include "core/AnimationExtensions.h"
#include "core/MoneyGlobalController.h"
#include "platform/diagnostics/Log.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "progression/ShopWidgets.h"
#include "telemetry/TutorialStep.h"

namespace tw {

using namespace shop_widgets;

namespace {

// A booster that is not in the scene answers false, so its cell is not marked complete.
bool IsMaxAmount(ShopBoosterType type) {
  switch (type) {
    case ShopBoosterType::Lifebuoy:
      if (auto* b = PlayerLifebuoyBooster::Instance()) return b->IsMaxAmount();
      break;
    case ShopBoosterType::Speed:
      if (auto* b = PlayerSpeedUpBooster::Instance()) return b->IsMaxAmount();
      break;
    case ShopBoosterType::Strength:
      if (auto* b = PlayerPowerUpBooster::Instance()) return b->IsMaxAmount();
      break;
  }
  return false;
}

// The order protects the wallet: the booster is checked before any money moves, and the charge is
// added only once SpendMoney has accepted the price.
template <class Booster>
bool Pay(Booster* booster, int price, std::string_view reason) {
  if (!booster) {
    LogWarning("Shop: no booster to sell for {}", reason);
    return false;
  }
  if (!MoneyGlobalController::SpendMoney(price, reason)) return false;
  booster->AddBooster(1);
  return true;
}

}  // namespace

int ShopBoosterPage::Amount(ShopBoosterType type) {
  switch (type) {
    case ShopBoosterType::Lifebuoy:
      if (auto* b = PlayerLifebuoyBooster::Instance()) return b->Amount();
      break;
    case ShopBoosterType::Speed:
      if (auto* b = PlayerSpeedUpBooster::Instance()) return b->Amount();
      break;
    case ShopBoosterType::Strength:
      if (auto* b = PlayerPowerUpBooster::Instance()) return b->Amount();
      break;
  }
  return -1;
}

void ShopBoosterPage::OnEnable() { ResetCells(); }

// The handlers hold `this`, so they are dropped with the page.
void ShopBoosterPage::OnDestroy() { clicks_.clear(); }

void ShopBoosterPage::ResetCells() {
  // The flag keeps the error to one line in the log, however often the tab is opened.
  if (cells.empty() && !emptyReported_) {
    LogError("Shop: the booster tab has no cells");
    emptyReported_ = true;
  }
  // One slot per cell, so clicks_[i] holds the handler of cells[i].
  clicks_.resize(cells.size());
  const int money = MoneyGlobalController::CurrentMoney();
  for (size_t i = 0; i < cells.size(); ++i) {
    BoosterBuyCell& cell = cells[i];
    SetText(cell.buyBtnText, cell.price);
    // Dropped before the wallet check, so a cell that has become too dear keeps no handler, and
    // repeated refreshes do not stack several purchases on one press.
    clicks_[i].Reset();
    SetActive(cell.lockedObj, false);
    SetActive(cell.completeObj, false);
    SetObjectActive(cell.buyBtn, true);
    SetObjectActive(cell.freeBtn, true);
    const int amount = ShopBoosterPage::Amount(cell.boosterType);
    // Amount gives -1 for a booster that is not in the scene; the label shows 0 then.
    SetText(cell.amountTxt, amount < 0 ? 0 : amount);
    // The price itself is enough: with 50 in the wallet a cell priced 50 stays on offer and one
    // priced 51 is greyed out.
    if (money < cell.price) {
      SetMaterial(cell.iconImage, disableImageMaterial);
      SetButtonMaterial(cell.buyBtn, disableImageMaterial);
      SetMaterial(cell.moneyBuyBtnIcon, disableImageMaterial);
      SetButtonMaterial(cell.freeBtn, disableImageMaterial);
      if (Button* free = cell.freeBtn.Get()) free->SetEnabled(false);
      SetMaterial(cell.buyBtnText, disableTextMaterial);
      SetMaterial(cell.freeBtnText, disableTextMaterial);
      continue;
    }
    SetMaterial(cell.iconImage, enableImageMaterial);
    SetButtonMaterial(cell.buyBtn, enableImageMaterial);
    SetMaterial(cell.moneyBuyBtnIcon, enableImageMaterial);
    // One handler doing the three steps in order, so the refresh inside the purchase cannot drop
    // the animation steps that follow it.
    if (Button* buy = cell.buyBtn.Get()) clicks_[i] = buy->onClick.Subscribe([this, i] { Buy(i); });
    SetButtonMaterial(cell.freeBtn, disableImageMaterial);
    if (Button* free = cell.freeBtn.Get()) free->SetEnabled(true);
    SetMaterial(cell.buyBtnText, priceEnableTextMaterial);
    SetMaterial(cell.freeBtnText, disableTextMaterial);
    // Comes after the offer is painted because it overrides it: both buttons are hidden again and
    // the complete mark takes their place.
    if (IsMaxAmount(cell.boosterType)) {
      SetObjectActive(cell.buyBtn, false);
      SetObjectActive(cell.freeBtn, false);
      SetActive(cell.completeObj, true);
    }
  }
}

void ShopBoosterPage::Buy(size_t index) {
  if (index >= cells.size()) return;
  // Type and price are copied, and the index is checked again after the purchase, so nothing here
  // relies on the cell list staying the same across it.
  const ShopBoosterType type = cells[index].boosterType;
  const int price = cells[index].price;
  BuyButton(type, price);
  if (index >= cells.size()) return;
  if (LegacyAnimation* anim = cells[index].anim.Get()) {
    // Ends a clip still running from an earlier press before it is started again.
    anim->Stop();
    // In real time: the shop is usually open over the paused game.
    StartSequence(AnimationExtensions::Play(*anim, BoosterBuyCell::kPlusOneClip, false));
  }
}

void ShopBoosterPage::BuyButton(ShopBoosterType type, int price) {
  bool bought = false;
  switch (type) {
    case ShopBoosterType::Strength:
      bought = Pay(PlayerPowerUpBooster::Instance(), price, "BuyStrengthBooster");
      break;
    case ShopBoosterType::Speed:
      bought = Pay(PlayerSpeedUpBooster::Instance(), price, "BuySpeedBooster");
      break;
    case ShopBoosterType::Lifebuoy:
      bought = Pay(PlayerLifebuoyBooster::Instance(), price, "BuyLifebouyBooster");
      break;
  }
  // The tutorial step goes out only for a completed purchase, while the refresh below runs either
  // way.
  if (bought) TutorialStep::Send("085", "buy_booster");
  ResetCells();
}

}  // namespace tw
