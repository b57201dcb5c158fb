#pragma once
#include <string>
#include <string_view>

#include "economy/BezierCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace tw {

class Animator;
class GameObject;
class Transform;

// One pooled coin in the world. It drops along a curve when spawned, lies still until the
// lifeguard comes near, then flies to the lifeguard in an arc; only on arrival is its value paid.
class MoneyFlyingComponent : public Component {
 public:
  // Height of the arc while flying to the lifeguard.
  float maxMovementHeight = 1.5f;
  // Copied from the settings at creation; these values stand when the settings are missing.
  float flyTime = 0.5f;
  float droppingTime = 0.5f;
  // Paid into the wallet on arrival; 0 or less becomes 10 at creation.
  int cost = 0;
  bool isDropping = false;

  bool isMoving() const { return isMoving_; }
  bool IsTutor() const { return _isTutor; }
  const std::string& MoneyReason() const { return _moneyReason; }
  // How the last drop was started: as building money, and to fly to the lifeguard on landing.
  bool IsBuildingMoney() const { return buildingMoney_; }
  bool MovesToPlayerAfterDrop() const { return moveToPlayerAfterDrop_; }
  // Copied from the settings with the durations; nothing in the coin's behaviour uses them.
  float DelayBeforeMoneyBecomeCollectable() const { return delayBeforeMoneyBecomeCollectable_; }
  float DelayBeforeMoneyDisappear() const { return delayBeforeMoneyDisappear_; }

  // Raised when the coin has been collected (or removed) and leaves the world.
  Event<MoneyFlyingComponent*> OnMoneyGone;

  void Initialize(int cost, std::string_view moneyReason, bool isTutor);
  void StartDroppingMoney(const BezierCurve& bezier, bool buildingMoney, bool moveToPlayerAfterDrop);
  void StartMoveMoney(Transform* targetTrans);
  // Removes the coin without paying (bound to the coin's animation).
  void MoneyDisappear();

  void Awake() override;
  void OnDisable() override;
  void HashState(StateHash& hash) const override;
  void OnDestroy() override;

 private:
  Sequence Dropping(BezierCurve bezier, bool buildingMoney, bool moveToPlayerAfterDrop);
  Sequence Moving(Ref<GameObject> target);
  void ReturnToPool();

  Ref<Animator> _animator;
  bool isMoving_ = false;
  bool _isTutor = false;
  bool buildingMoney_ = false;
  bool moveToPlayerAfterDrop_ = false;
  std::string _moneyReason;
  float delayBeforeMoneyBecomeCollectable_ = 0;
  float delayBeforeMoneyDisappear_ = 0;
  int obstacleMask_ = 0;
  SequenceHandle corMoving;
  SequenceHandle corDropping;
};

}  // namespace tw
