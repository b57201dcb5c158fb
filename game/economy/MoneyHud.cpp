/*
 * Keeps a label's text equal to the wallet balance while the component is enabled.
 */
#include "economy/MoneyHud.h"

#include <string>

#include "core/MoneyGlobalController.h"
#include "platform/ui/Label.h"

namespace tw {

void MoneyHud::OnEnable() {
  changed_ = MoneyGlobalController::OnMoneyChanged.Subscribe([this] { Refresh(); });
  // Catches up on changes missed while disabled.
  Refresh();
}

void MoneyHud::OnDisable() { changed_.Reset(); }

void MoneyHud::Refresh() {
  if (Label* l = label.Get()) l->SetText(std::to_string(MoneyGlobalController::CurrentMoney()));
}

}  // namespace tw
