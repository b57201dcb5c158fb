/*
 * Paints the hero ladder from one number, the hero level, and sells the next step. Refresh runs
 * when the tab is enabled and again on each level raise while it stays enabled. A press goes to
 * BuyCell, which pays and calls MakePlayerUpgrade; the event raised there leads back to Refresh,
 * so BuyCell does no painting of its own.
 */
#include "progression/ShopHeroPage.h"

#include <charconv>
#include <string_view>

#include "core/MoneyGlobalController.h"
#include "platform/diagnostics/Log.h"
#include "progression/PlayerUpgradeSystem.h"
#include "progression/ShopWidgets.h"

namespace tw {

using namespace shop_widgets;

void ShopHeroPage::OnEnable() {
  // Raises made while the tab was disabled were not heard, so the level is read from the store
  // first.
  Refresh(PlayerUpgradeSystem::GetCurrentUpgradeLevel());
  if (PlayerUpgradeSystem* system = PlayerUpgradeSystem::Instance())
    upgraded_ = system->OnPlayerUpgrade.Subscribe([this](int level) { Refresh(level); });
}

void ShopHeroPage::OnDisable() { upgraded_.Reset(); }

void ShopHeroPage::OnDestroy() { clicks_.clear(); }

void ShopHeroPage::Refresh(int level) {
  if (cells.empty()) {
    // Nothing to sell and nothing to scroll to: the tab stays as it is.
    if (!emptyReported_) LogError("Shop: the hero ladder has no cells");
    // Limits the error to one log entry per page object.
    emptyReported_ = true;
    return;
  }
  // With the default offset, level 3 scrolls to 333.88 and level 5 to 3 * 333.88 = 1001.64. At
  // level 2 or below the position is left as it is.
  if (RectTransform* content = contentRect.Get(); content && level > 2)
    content->anchoredPosition.y = contentOffsetPerLevel * static_cast<float>(level - 2);
  clicks_.resize(cells.size());
  const int money = MoneyGlobalController::CurrentMoney();
  for (size_t i = 0; i < cells.size(); ++i) {
    HeroUpgradeCell& cell = cells[i];
    // The old handler goes before the new one is added, so one press stays one purchase after many
    // refreshes.
    clicks_[i].Reset();
    if (Button* buy = cell.buyBtn.Get()) clicks_[i] = buy->onClick.Subscribe([this, i] { BuyCell(i); });
    const int index = static_cast<int>(i);
    // At hero level 3, cells 0 to 2 are bought, cell 3 is on offer and cells from 4 on are locked.
    if (index < level) {
      // Lit like the offer it was, also when the level was reached outside the shop.
      SetMaterial(cell.iconImage, enableImageMaterial);
      SetObjectActive(cell.buyBtn, false);
      SetObjectActive(cell.freeBtn, false);
      SetActive(cell.completeObj, true);
      SetActive(cell.lockedObj, false);
    } else if (index == level) {
      SetMaterial(cell.iconImage, enableImageMaterial);
      SetMaterial(cell.buyBtnImage, enableImageMaterial);
      SetMaterial(cell.moneyBuyBtnIcon, enableImageMaterial);
      SetMaterial(cell.freeBtnImage, disableImageMaterial);
      SetMaterial(cell.buyBtnText, priceEnableTextMaterial);
      SetText(cell.buyBtnText, cell.cost);
      SetMaterial(cell.freeBtnText, disableTextMaterial);
      SetObjectActive(cell.buyBtn, true);
      SetObjectActive(cell.freeBtn, false);
      // A wallet holding exactly the cost is enough.
      const bool affordable = money >= cell.cost;
      SetButtonEnabled(cell.buyBtn, affordable);
      SetButtonEnabled(cell.freeBtn, affordable);
      // The cell was painted as payable above; when the wallet falls short, only the parts that
      // differ are greyed. The icon stays lit, which sets this cell apart from the locked ones.
      if (!affordable) {
        SetMaterial(cell.buyBtnImage, disableImageMaterial);
        SetMaterial(cell.moneyBuyBtnIcon, disableImageMaterial);
        SetMaterial(cell.freeBtnImage, disableImageMaterial);
        SetMaterial(cell.buyBtnText, disableTextMaterial);
        SetMaterial(cell.freeBtnText, disableTextMaterial);
      }
      SetActive(cell.completeObj, false);
      SetActive(cell.lockedObj, false);
    } else {
      SetMaterial(cell.iconImage, disableImageMaterial);
      SetMaterial(cell.buyBtnImage, disableImageMaterial);
      SetMaterial(cell.moneyBuyBtnIcon, disableImageMaterial);
      SetMaterial(cell.freeBtnImage, disableImageMaterial);
      SetMaterial(cell.buyBtnText, disableTextMaterial);
      SetText(cell.buyBtnText, cell.cost);
      SetMaterial(cell.freeBtnText, disableTextMaterial);
      SetObjectActive(cell.buyBtn, false);
      SetObjectActive(cell.freeBtn, false);
      SetButtonEnabled(cell.buyBtn, false);
      SetButtonEnabled(cell.freeBtn, false);
      SetActive(cell.completeObj, false);
      SetActive(cell.lockedObj, true);
    }
  }
}

void ShopHeroPage::BuyCell(size_t index) {
  if (index >= cells.size()) return;
  // Bought in order: only the cell at the hero level is on offer.
  if (static_cast<int>(index) != PlayerUpgradeSystem::GetCurrentUpgradeLevel()) return;
  PlayerUpgradeSystem* system = PlayerUpgradeSystem::Instance();
  // Tested before the payment, so no money is taken when there is nothing to raise the level.
  if (!system) {
    LogError("Shop: no upgrade system to sell hero level {} for", cells[index].levelUpgrade);
    return;
  }
  const HeroUpgradeCell& cell = cells[index];
  // Copied before paying, so the upgrade below does not read the cell again after SpendMoney has
  // run.
  const int level = cell.levelUpgrade, capacity = cell.newCapacity;
  if (!MoneyGlobalController::SpendMoney(cell.cost, "ShopHeroUpgrade")) return;
  // The level goes in twice, as hero level and as swim level: a cell with levelUpgrade 4 sets both
  // to 4.
  system->MakePlayerUpgrade(level, capacity, level);
}

}  // namespace tw
