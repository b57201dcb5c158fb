#pragma once
#include <string_view>
#include "platform/storage/JsonRecord.h"

namespace tw {

// General timings of money and interaction (the settings asset "SettingsComponent").
// All values are the designer's; they are read-only to the game.
class SettingsScriptable {
 public:
  static constexpr std::string_view kAssetKind = "SettingsScriptable";
  // Seconds; copied by each interaction space as its interaction time.
  float DelayBeforeInteracting() const { return delayBeforeInteracting; }
  // Seconds between two payment steps into a site; also the stay before the shop opens.
  float DelayMoneyJob() const { return delayMoneyJob; }
  // The largest amount moved in one payment step.
  int MoneyPerJob() const { return moneyPerJob; }
  // Seconds of a pickup's flight to its target.
  float MoneyMovingTime() const { return moneyMovingTime; }
  // Seconds after a pickup lands before it can be collected.
  float DelayBeforeMoneyBecomeCollectable() const { return delayBeforeMoneyBecomeCollectable; }
  // Seconds of a pickup's drop to the ground.
  float MoneyDroppingTime() const { return moneyDroppingTime; }
  // Seconds before an uncollected pickup disappears.
  float DelayBeforeMoneyDisappear() const { return delayBeforeMoneyDisappear; }
  // Seconds of a thrown lifebuoy's flight.
  float LifebuoyFlyingTime() const { return lifebuoyFlyingTime; }

  TW_RECORD_MEMBERS(SettingsScriptable, delayBeforeInteracting, delayMoneyJob, moneyPerJob, moneyMovingTime,
                    delayBeforeMoneyBecomeCollectable, moneyDroppingTime, delayBeforeMoneyDisappear, lifebuoyFlyingTime)

 private:
  float delayBeforeInteracting = 0;
  float delayMoneyJob = 0;
  int moneyPerJob = 0;
  float moneyMovingTime = 0;
  float delayBeforeMoneyBecomeCollectable = 0;
  float moneyDroppingTime = 0;
  float delayBeforeMoneyDisappear = 0;
  float lifebuoyFlyingTime = 0;
};

}  // namespace tw
