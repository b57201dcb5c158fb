/*
 * Links a panel button to DevCast or DevBuy while the component is enabled, granting missing money
 * between two buy attempts.
 */
#include "content/DevPanelButton.h"

#include "content/DevCommands.h"
#include "core/MoneyGlobalController.h"
#include "platform/ui/Button.h"

namespace tw::content {

void DevPanelButton::OnEnable() {
  if (Button* b = button.Get()) clicked_ = b->onClick.Subscribe([this] { Click(); });
}

void DevPanelButton::OnDisable() { clicked_.Reset(); }

void DevPanelButton::Click() {
  if (cast) {
    DevCast(command);
    return;
  }
  if (DevBuy(command)) return;
  // Only the gap is granted: a price of 120 with 50 in the wallet adds 70.
  const int shortfall = DevPrice(command) - MoneyGlobalController::CurrentMoney();
  if (shortfall <= 0) return;  // at the maximum: nothing to buy
  MoneyGlobalController::AddMoney(shortfall, kGrantReason);
  DevBuy(command);
}

}  // namespace tw::content
