/*
 * Ties the button on this object to the wallet while the component is enabled.
 */
#include "economy/SpendMoneyOnClick.h"

#include "core/MoneyGlobalController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace tw {

void SpendMoneyOnClick::OnEnable() {
  // The amount is read at the click, so a later change to moneyToSpend counts.
  if (Button* button = gameObject().GetComponent<Button>())
    click_ = button->onClick.Subscribe([this] { MoneyGlobalController::SpendMoney(moneyToSpend, kReason); });
}

void SpendMoneyOnClick::OnDisable() { click_.Reset(); }

}  // namespace tw
