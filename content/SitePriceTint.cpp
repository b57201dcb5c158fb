/*
 * Polls the wallet against the site's remaining cost and recolours the price label only when the
 * answer changes.
 */
#include "content/SitePriceTint.h"

#include "buildings/BuildingController.h"
#include "core/MoneyGlobalController.h"
#include "platform/ui/Label.h"

namespace tw::content {

bool SitePriceTint::CanPay(const BuildingController& site) {
  const BuildingState& s = site.GetBuildingState();
  // With 100 to build and 40 paid, 60 in the wallet is enough; a built site answers false.
  return !s.isBuilded && s.moneyToBuild - s.currentMoneyProgress <= MoneyGlobalController::CurrentMoney();
}

void SitePriceTint::Update() {
  const BuildingController* s = site.Get();
  Label* label = price.Get();
  if (!s || !label) return;
  const int can = CanPay(*s) ? 1 : 0;
  if (can == shown_) return;
  shown_ = can;
  label->color = can ? canPay : cannotPay;
}

}  // namespace tw::content
