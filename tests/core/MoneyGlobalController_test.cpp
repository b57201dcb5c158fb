/*
 * Checks the money rules: what each operation stores, returns, raises and logs. The fixture
 * listens to the three wallet events and writes each down as text with the balance read at that
 * moment, which shows both the order of events and that the store was updated first. The table
 * test sets a start balance, runs one operation and compares the whole record. The other tests
 * cover the log line and the fact that the balance is read from PlayerPrefs each time.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/MoneyGlobalController.h"
#include "core/PersistentKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::GameTest;

// Records every wallet event in order, with the balance the store held when it ran.
class WalletTest : public GameTest {
 protected:
  // The handlers capture this fixture, while the events are static and outlive it, so the
  // subscriptions are kept in a member.
  WalletTest() {
    subs_ += MoneyGlobalController::OnMoneyChanged.Subscribe(
        [this] { events_.push_back("changed@" + std::to_string(MoneyGlobalController::CurrentMoney())); });
    subs_ += MoneyGlobalController::OnMoneyAdded.Subscribe(
        [this](int amount, std::string_view reason) { events_.push_back(Describe("added", amount, reason)); });
    subs_ += MoneyGlobalController::OnMoneySpent.Subscribe(
        [this](int amount, std::string_view reason) { events_.push_back(Describe("spent", amount, reason)); });
  }
  // The balance is read while the event runs, so "spent 50 r@30" means that 30 was already stored
  // when the listener was called.
  static std::string Describe(const char* what, int amount, std::string_view reason) {
    return std::string(what) + " " + std::to_string(amount) + " " + std::string(reason) + "@" +
           std::to_string(MoneyGlobalController::CurrentMoney());
  }
  std::vector<std::string> events_;
  // Declared after events_ and so destroyed before it: the list the handlers write to outlives the
  // subscriptions.
  Subscriptions subs_;
};

TEST_F(WalletTest, OperationsStoreRaiseAndReturnAsTheRulesSay) {
  enum class Op { Add, Spend, SpendAny, Set };
  // Spend is all or nothing: 101 from 100 returns false and raises nothing. SpendAny takes what
  // there is: 50 from 30 returns 30 and leaves 0. From a debt of -5 it returns -5, sets the
  // balance to 0 and raises nothing. Where events are raised, "changed" comes before "added" or
  // "spent".
  struct Case {
    const char* name;
    int start;
    Op op;
    int amount;
    int expectedReturn;  // bool as 0/1 for Spend; ignored for Add and Set
    int expectedBalance;
    std::vector<std::string> expectedEvents;
  } cases[] = {
      {"spend exactly the balance", 100, Op::Spend, 100, 1, 0, {"changed@0", "spent 100 r@0"}},
      {"spend one more than the balance", 100, Op::Spend, 101, 0, 100, {}},
      {"spend a negative amount raises the balance", 10, Op::Spend, -5, 1, 15, {"changed@15", "spent -5 r@15"}},
      {"spend any below the balance", 80, Op::SpendAny, 50, 50, 30, {"changed@30", "spent 50 r@30"}},
      {"spend any more than there is", 30, Op::SpendAny, 50, 30, 0, {"changed@0", "spent 30 r@0"}},
      {"spend any at zero", 0, Op::SpendAny, 50, 0, 0, {}},
      {"spend any from a debt", -5, Op::SpendAny, 50, -5, 0, {}},
      {"add", 10, Op::Add, 25, 0, 35, {"changed@35", "added 25 r@35"}},
      {"add zero still raises both", 10, Op::Add, 0, 0, 10, {"changed@10", "added 0 r@10"}},
      {"add a negative amount changes nothing but raises", 10, Op::Add, -4, 0, 10, {"changed@10", "added -4 r@10"}},
      {"add stops at the int limit",
       INT_MAX - 1,
       Op::Add,
       5,
       0,
       INT_MAX,
       {"changed@2147483647", "added 5 r@2147483647"}},
      {"spend any a negative amount raises the balance", 10, Op::SpendAny, -5, -5, 15, {"changed@15", "spent -5 r@15"}},
      {"spend a negative amount stops at the int limit",
       INT_MAX - 1,
       Op::Spend,
       -5,
       1,
       INT_MAX,
       {"changed@2147483647", "spent -5 r@2147483647"}},
      {"spend any of the lowest int stops at the int limit",
       1,
       Op::SpendAny,
       INT_MIN,
       INT_MIN,
       INT_MAX,
       {"changed@2147483647", "spent -2147483648 r@2147483647"}},
      {"set any value", 10, Op::Set, -300, 0, -300, {"changed@-300"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The start balance goes straight into the store, past the wallet's own rules, so a debt or
    // INT_MAX - 1 can be set up directly. The events of the previous case are then cleared.
    PlayerPrefs::SetInt(PersistentKeys::CurrentMoney, c.start);
    events_.clear();
    switch (c.op) {
      case Op::Add:
        MoneyGlobalController::AddMoney(c.amount, "r");
        break;
      case Op::Spend:
        EXPECT_EQ(MoneyGlobalController::SpendMoney(c.amount, "r"), c.expectedReturn == 1);
        break;
      case Op::SpendAny:
        EXPECT_EQ(MoneyGlobalController::SpendAnyMoney(c.amount, "r"), c.expectedReturn);
        break;
      case Op::Set:
        MoneyGlobalController::SetMoney(c.amount);
        break;
    }
    EXPECT_EQ(MoneyGlobalController::CurrentMoney(), c.expectedBalance);
    // The key is spelled out here, so a change to the constant fails the test instead of silently
    // losing saved balances.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentMoney"), c.expectedBalance);
    // Comparing whole lists checks the number, the order and the balance of the events together,
    // including that a refused spend raises none.
    EXPECT_EQ(events_, c.expectedEvents);
  }
}

TEST_F(WalletTest, OnlyAPaidSpendWritesTheLogLine) {
  MoneyGlobalController::SetMoney(100);
  EXPECT_TRUE(MoneyGlobalController::SpendMoney(25, "upgrade_run"));
  EXPECT_FALSE(MoneyGlobalController::SpendMoney(1000, "upgrade_swim"));
  MoneyGlobalController::SpendAnyMoney(10, "buy_building");

  std::vector<std::string> lines;
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test.
  for (const auto& l : log().Captured())
    if (l.text.rfind("Money spent", 0) == 0) lines.push_back(l.text);
  // Exactly one line is expected: the refused 1000 and the 10 taken by SpendAnyMoney leave none.
  EXPECT_EQ(lines, std::vector<std::string>{"Money spent:25 for upgrade_run"});
}

TEST_F(WalletTest, BalanceLivesOnlyInTheStore) {
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
  MoneyGlobalController::AddMoney(590, "initial");
  PlayerPrefs::SetInt("CurrentMoney", 7);  // a write from elsewhere is seen at once
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 7);
  // The value 7 must survive the restart; a balance cached by the controller would show up as 590
  // before it.
  Restart();
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 7);
}

}  // namespace
}  // namespace tw
