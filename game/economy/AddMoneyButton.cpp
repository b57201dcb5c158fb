/*
 * Credits the wallet on button clicks, subscribing in OnEnable and unsubscribing in OnDisable.
 */
#include "economy/AddMoneyButton.h"

#include "core/MoneyGlobalController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace tw {

// The amount is read at each click, so changing moneyToAdd needs no re-enabling.
void AddMoneyButton::OnEnable() {
  if (Button* button = gameObject().GetComponent<Button>())
    click_ = button->onClick.Subscribe([this] { MoneyGlobalController::AddMoney(moneyToAdd, kReason); });
}

void AddMoneyButton::OnDisable() {
  if (Button* button = gameObject().GetComponent<Button>()) button->onClick.RemoveCodeListeners();
  click_.Reset();
}

}  // namespace tw
