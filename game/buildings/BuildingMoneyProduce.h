#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace tw {

class BuildingMoneyTimer;
class GameObject;
class Transform;

// The income of a completed building: each cycle drops one coin worth the kind's income next to
// it, and the next cycle starts counting only after that coin has been picked up.
class BuildingMoneyProduce : public Component {
 public:
  // A regular cycle produced a coin.
  static inline StaticEvent<> OnAnyMoneyGenerated;
  // A building's coin was collected.
  static inline StaticEvent<> OnAnyMoneyPickedUp;
  // A one-time delay produced its coin (the coin's transform).
  Event<Transform*> OnMoneyGenerated;

  float produceMoneyDelay = 10;
  // Where the income coin lands and where it starts (objects whose positions are used).
  Ref<GameObject> landPos;
  Ref<GameObject> launchPos;
  Ref<BuildingMoneyTimer> buildingTimer;
  // Set by the site while the building is completed.
  bool isWorking = false;

  Transform* LandPos() const;
  bool IsWaitingMoneyPickup() const { return isWaitingForPickupMoney; }
  int SingleMoneyCost() const { return singleMoneyCost; }
  bool CanProduceMoney() const { return canProduceMoney; }
  float Timer() const { return timer; }
  float SaveProduceMoneyDelay() const { return saveProduceMoneyDelay; }
  bool IsOneTimeDelay() const { return isOneTimeDelay; }

  void SetIncome(int incomeValue);
  void SetTimer(float sec);
  // Drops one coin after `sec` seconds, once, whatever the producer's state; the regular cycle
  // waits meanwhile and gets its designer length back afterwards.
  void SetOneTimeDelay(float sec);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Drops the coin; false when no coin could be had.
  bool DropCoin(bool oneTime);
  void CoinGone();
  Sequence OneTimeDelay(float sec);

  float saveProduceMoneyDelay = 10;
  int singleMoneyCost = 0;
  bool canProduceMoney = false;
  bool isWaitingForPickupMoney = false;
  float timer = 0;
  bool isOneTimeDelay = false;
  Subscription coinGone_;
};

}  // namespace tw
