#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include "buildings/BuildingPopup.h"
#include "core/StaticScriptableGetter.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneInstance.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/BoosterSettingsScriptable.h"
#include "progression/BoosterSignals.h"
#include "progression/BoosterType.h"

namespace tw {

// A consumable power of the lifeguard, counted in charges kept in the preference store. T is the
// booster class itself, so each booster has its own Instance and OnBoosterCasted.
template <class T>
class PlayerBoosterBase : public Component, public SceneInstance<T, InstancePolicy::LatestWins> {
 public:
  static constexpr int maxAmount = 20;
  // After every successful cast of this booster class.
  static inline StaticEvent<BoosterType> OnBoosterCasted;

  // The charges of a player who never had the key.
  int _defaultCount = 3;
  // After every change of the charge count.
  Event<> AmountChanged;

  virtual const char* AmountPrefsName() const = 0;
  virtual BoosterType ThisBoosterType() const = 0;
  // The booster's effect; false when it cannot act now (no charge is spent then).
  virtual bool Activate() { return false; }

  int Amount() const { return PlayerPrefs::GetInt(AmountPrefsName(), _defaultCount); }
  // Only reported: adding does not stop at the maximum.
  bool IsMaxAmount() const { return Amount() >= maxAmount; }

  void CastBooster() {
    const int amount = Amount();
    if (amount <= 0) return;
    if (!Activate()) return;
    SetAmount(amount - 1);
    OnBoosterCasted.Raise(ThisBoosterType());
    if (Amount() == 0) BoosterSignals::LastChargeSpent.Raise(ThisBoosterType());
    LogInfo("cast booster:{}", BoosterTypeName(ThisBoosterType()));
  }

  // Charges bought in the shop; the first purchase of a type introduces it.
  void AddBooster(int addAmount) {
    if (!BoosterSettingsScriptable::WasBoosterTypeDiscovered(ThisBoosterType())) {
      BoosterSettingsScriptable::SaveDiscoveryOfCurrentBoosterType(ThisBoosterType());
      ShowPopup("BOOSTER", "OK");
    }
    SetAmount(Added(addAmount));
  }

  // The daily reward: introduced every time.
  void AddReward(int addAmount) {
    ShowPopup("DAILY REWARD", "GET");
    SetAmount(Added(addAmount));
  }

 protected:
  void SetAmount(int amount) {
    PlayerPrefs::SetInt(AmountPrefsName(), amount);
    AmountChanged.Raise();
  }

 private:
  int Added(int addAmount) const {
    const int64_t sum = int64_t{Amount()} + addAmount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return sum < 0 ? 0 : static_cast<int>(sum);
  }
  void ShowPopup(std::string_view title, std::string_view button) const {
    const auto settings = StaticScriptableGetter::BoostersInfo();
    if (!settings || settings->boosterInfosList.empty()) {
      if (settings) settings->GetBoosterInfo(ThisBoosterType());  // names the empty list
      return;
    }
    const BoosterInfo info = settings->GetBoosterInfo(ThisBoosterType());
    if (BuildingPopup* popup = BuildingPopup::Instance())
      popup->ShowPopup(info.sprite, info.discription, info.name, title, button);
    BoosterSignals::PopupRequested.Raise(info, title, button);
  }
};

}  // namespace tw
