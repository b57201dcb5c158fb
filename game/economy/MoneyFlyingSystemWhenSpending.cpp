/*
 * Plays spending flights with a fixed set of coins made once in Awake, so a payment creates no
 * objects. A coin's active state is the record of whether it is flying: a launch takes the first
 * inactive coin, and Update switches it off when its time is up.
 */
#include "economy/MoneyFlyingSystemWhenSpending.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"

namespace tw {

void MoneyFlyingSystemWhenSpending::Awake() {
  GameObject& parent = scene().CreateObject("simpleFluingMoneyParent", &gameObject());
  simpleFlyingMoneyParent = &parent;
  if (!moneyModel) {
    LogError("MoneyFlyingSystemWhenSpending: no coin template is set, spending flights stay invisible");
    return;
  }
  // A negative amount counts as 0; cast to size_t it would ask for a huge reserve.
  const int count = prespawnAmount > 0 ? prespawnAmount : 0;
  moneyList.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject& coin = scene().Instantiate(moneyModel, parent.transform().Position(), {}, &parent);
    coin.SetActive(false);
    moneyList.emplace_back(coin);
  }
}

void MoneyFlyingSystemWhenSpending::InitiateSingleMoneyFlying(Vec3 startPos, Vec3 endPos) {
  for (auto& money : moneyList) {
    GameObject* obj = money.gameObj.Get();
    if (!obj || obj->ActiveSelf()) continue;
    obj->SetActive(true);
    money.startPos = startPos;
    money.endPos = endPos;
    money.jobTimer = 0;
    return;
  }
  LogError("No aviable money to fly when spend money");
}

void MoneyFlyingSystemWhenSpending::Update() {
  const float dt = Time::Get().DeltaTime();
  for (auto& money : moneyList) {
    GameObject* obj = money.gameObj.Get();
    if (!obj || !obj->ActiveSelf()) continue;
    money.jobTimer += dt;
    // A flyingTime of 0 or less gives 2, which ends the flight at once instead of dividing by
    // zero. With 0.8, a timer of 0.4 is halfway.
    const float f = flyingTime > 0 ? money.jobTimer / flyingTime : 2.0f;
    if (f > 1.0f) {
      obj->SetActive(false);
      continue;
    }
    Transform& t = obj->transform();
    t.SetPosition(money.startPos + (money.endPos - money.startPos) * (f < 0 ? 0.0f : f));
    t.Rotate(Vec3::Up(), anglePerSec * dt);
  }
}

}  // namespace tw
