#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace tw {

// The wallet: one balance kept in the preference store under "CurrentMoney", never copied into
// memory. Everything is static; the component may sit on a scene object but holds nothing.
// Within one operation OnMoneyChanged is raised first, then OnMoneyAdded or OnMoneySpent; the
// store already holds the new balance when they run.
class MoneyGlobalController : public Component {
 public:
  static inline StaticEvent<> OnMoneyChanged;
  // (amount, reason)
  static inline StaticEvent<int, std::string_view> OnMoneyAdded;
  // (amount actually spent, reason)
  static inline StaticEvent<int, std::string_view> OnMoneySpent;

  static int CurrentMoney();
  // Adds a positive amount (0 or less leaves the balance alone); raises both events either way.
  static void AddMoney(int moneyAmount, std::string_view reason);
  // All or nothing: false, with nothing stored, raised or logged, when the balance is short.
  static bool SpendMoney(int spendAmount, std::string_view reason);
  // Takes what is there, up to the amount, and returns what it took; never leaves less than 0.
  static int SpendAnyMoney(int spendAmount, std::string_view reason);
  // Stores any value, negative included; raises OnMoneyChanged only.
  static void SetMoney(int amount);
  static void SetMoneyToZero() { SetMoney(0); }
};

}  // namespace tw
