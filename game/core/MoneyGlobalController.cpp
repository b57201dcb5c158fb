/*
 * Keeps the money balance in PlayerPrefs under a single key, with no copy in memory. Operations
 * read it, store the new value and only then raise events, so a listener that asks for the balance
 * sees the updated one.
 */
#include "core/MoneyGlobalController.h"

#include <cstdint>
#include <limits>

#include "core/PersistentKeys.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace tw {
namespace {

// The balance is a 32-bit int; sums past its ends stop there instead of wrapping.
int Saturate(int64_t v) {
  // The sum arrives in 64 bits, so 2147483647 + 5 is still exact here and is cut back to
  // 2147483647.
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

void Store(int balance) { PlayerPrefs::SetInt(PersistentKeys::CurrentMoney, balance); }

}  // namespace

int MoneyGlobalController::CurrentMoney() { return PlayerPrefs::GetInt(PersistentKeys::CurrentMoney, 0); }

void MoneyGlobalController::AddMoney(int moneyAmount, std::string_view reason) {
  // An amount of zero or less leaves the balance as it is, yet both events below are still raised.
  if (moneyAmount > 0) Store(Saturate(int64_t{CurrentMoney()} + moneyAmount));
  OnMoneyChanged.Raise();
  OnMoneyAdded.Raise(moneyAmount, reason);
}

bool MoneyGlobalController::SpendMoney(int spendAmount, std::string_view reason) {
  const int current = CurrentMoney();
  // All or nothing: a balance that is too small is left unchanged and no event is raised.
  if (current < spendAmount) return false;
  Store(Saturate(int64_t{current} - spendAmount));
  OnMoneyChanged.Raise();
  OnMoneySpent.Raise(spendAmount, reason);
  LogInfo("Money spent:{} for {}", spendAmount, reason);
  return true;
}

int MoneyGlobalController::SpendAnyMoney(int spendAmount, std::string_view reason) {
  const int current = CurrentMoney();
  if (current >= spendAmount) {
    Store(Saturate(int64_t{current} - spendAmount));
    OnMoneyChanged.Raise();
    OnMoneySpent.Raise(spendAmount, reason);
    return spendAmount;
  }
  // Takes what there is: with 30 held and 50 asked, the balance becomes 0, and listeners and the
  // caller both get 30. A balance of 0 returns 0 without events.
  Store(0);
  if (current <= 0) return current;
  OnMoneyChanged.Raise();
  OnMoneySpent.Raise(current, reason);
  return current;
}

void MoneyGlobalController::SetMoney(int amount) {
  Store(amount);
  OnMoneyChanged.Raise();
}

}  // namespace tw
