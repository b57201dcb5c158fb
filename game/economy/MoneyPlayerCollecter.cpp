/*
 * Looks for coin colliders in a sphere around the object on each physics step and starts their
 * flight. The coin comes from the scene service's table if it has an entry, otherwise from a
 * component lookup.
 */
#include "economy/MoneyPlayerCollecter.h"

#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/diagnostics/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace tw {

void MoneyPlayerCollecter::Awake() {
  moneyMask_ = LayerMask::GetMask({"MoneyCollider"});
  overlaps_.reserve(64);
}

Transform* MoneyPlayerCollecter::Trans() const {
  if (GameObject* target = targetTrans.Get()) return &target->transform();
  return &transform();
}

Vec3 MoneyPlayerCollecter::Position() const { return Trans()->Position(); }

void MoneyPlayerCollecter::FixedUpdate() {
  const int count = Physics::OverlapSphere(transform().Position(), sphereCastRadius, moneyMask_, overlaps_);
  MoneySceneSystem* service = MoneySceneSystem::Instance();
  // The second bound keeps the index inside overlaps_ whatever count is reported.
  for (int i = 0; i < count && i < static_cast<int>(overlaps_.size()); ++i) {
    GameObject& object = overlaps_[i]->gameObject();
    MoneyFlyingComponent* coin = nullptr;
    if (!service || !service->GetFlyingMoneyComponent(&object, coin))
      coin = object.GetComponent<MoneyFlyingComponent>();
    if (!coin) {
      LogError("Some error in picking MoneyFlyingCOmponent");
      continue;
    }
    // A flying coin can stay in the sphere for several steps; without this it would raise the
    // event again on each.
    if (coin->isMoving()) continue;
    coin->StartMoveMoney(Trans());
    OnPlayerCollectedMoney.Raise(coin);
  }
}

}  // namespace tw
