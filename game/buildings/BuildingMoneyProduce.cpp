/*
 * Counts time towards the next income coin, drops it and then holds the count until that coin
 * reports that it is gone. The regular cycle runs from the frame update, while a one-time delay
 * runs as a sequence that blocks the cycle; both end in the same coin drop. The display is
 * optional and is told of each change along the way.
 */
#include "buildings/BuildingMoneyProduce.h"

#include "buildings/BuildingMoneyTimer.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"

namespace tw {

Transform* BuildingMoneyProduce::LandPos() const {
  GameObject* land = landPos.Get();
  return land ? &land->transform() : nullptr;
}

// Remembers the delay as it stands at waking, so that a one-time delay can restore it after
// SetTimer has changed it.
void BuildingMoneyProduce::Awake() { saveProduceMoneyDelay = produceMoneyDelay; }

void BuildingMoneyProduce::OnDestroy() { coinGone_.Reset(); }

void BuildingMoneyProduce::SetIncome(int incomeValue) {
  BuildingMoneyTimer* display = buildingTimer.Get();
  if (incomeValue < 1) {
    canProduceMoney = false;
    if (display) display->HideTime();
  } else {
    canProduceMoney = true;
    if (display) display->ShowTime(false);
  }
  singleMoneyCost = incomeValue;
  isWaitingForPickupMoney = false;
}

void BuildingMoneyProduce::SetTimer(float sec) {
  produceMoneyDelay = sec;
  if (BuildingMoneyTimer* display = buildingTimer.Get()) display->SetTimer(sec);
}

void BuildingMoneyProduce::Update() {
  if (!isWorking || !canProduceMoney || singleMoneyCost <= 0 || isWaitingForPickupMoney || isOneTimeDelay) return;
  timer += Time::Get().DeltaTime();
  if (BuildingMoneyTimer* display = buildingTimer.Get()) display->SetTimer(produceMoneyDelay - timer);
  if (timer >= produceMoneyDelay) {
    // Time beyond the delay is dropped: 9.9 s plus a frame of 0.3 s with a delay of 10 restarts at
    // 0, not 0.2.
    timer = 0;
    if (DropCoin(false)) OnAnyMoneyGenerated.Raise();
  }
}

bool BuildingMoneyProduce::DropCoin(bool oneTime) {
  MoneySceneSystem* coins = MoneySceneSystem::Instance();
  const Vec3 from = launchPos ? launchPos->transform().Position() : transform().Position();
  const Vec3 to = landPos ? landPos->transform().Position() : transform().Position();
  MoneyFlyingComponent* coin =
      coins ? coins->SpawnAndReturnMoney(singleMoneyCost, from, to, "building_produced", true, false) : nullptr;
  if (!coin) {
    // No coin to be had (no coin service, or every coin is out): the cycle simply runs again.
    LogWarning("Income of '{}': no coin could be dropped", gameObject().Name());
    return false;
  }
  if (oneTime) OnMoneyGenerated.Raise(&coin->transform());
  coinGone_ = coin->OnMoneyGone.Subscribe([this](MoneyFlyingComponent*) { CoinGone(); });
  isWaitingForPickupMoney = true;
  if (BuildingMoneyTimer* display = buildingTimer.Get()) display->ShowMoneyDone(singleMoneyCost);
  return true;
}

void BuildingMoneyProduce::CoinGone() {
  coinGone_.Reset();
  isWaitingForPickupMoney = false;
  // A building that no longer earns keeps its display as it is; the pickup is still announced
  // below.
  if (isWorking && canProduceMoney && singleMoneyCost > 0) {
    if (BuildingMoneyTimer* display = buildingTimer.Get()) display->ShowTime(false);
  }
  OnAnyMoneyPickedUp.Raise();
}

void BuildingMoneyProduce::SetOneTimeDelay(float sec) { StartSequence(OneTimeDelay(sec)); }

// The regular timer is frozen, not cleared: stopped at 4 s, it goes on from 4 s once the coin is
// picked up.
Sequence BuildingMoneyProduce::OneTimeDelay(float sec) {
  isOneTimeDelay = true;
  BuildingMoneyTimer* display = buildingTimer.Get();
  if (display) display->ShowTime(true);
  float passed = 0;
  while (passed < sec) {
    passed += Time::Get().DeltaTime();
    // Looked up again each frame, since the display may disappear while the sequence is suspended.
    if (BuildingMoneyTimer* d = buildingTimer.Get()) d->SetTimer(sec - passed);
    co_await NextFrame();
  }
  // Dropped while the flag still blocks the cycle; after a successful drop the wait for pickup
  // takes over the blocking.
  DropCoin(true);
  isOneTimeDelay = false;
  produceMoneyDelay = saveProduceMoneyDelay;
}

}  // namespace tw
