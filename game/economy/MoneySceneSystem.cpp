/*
 * Moves coins between a list of spares and a list of those in the world. A spawn takes a spare,
 * gives it its value and place, activates it, then launches it along a curve and raises
 * OnMoneySpawn; MoneyConsumed brings it back. Launch has to come after activation, because it
 * reads the active flag to tell whether the coin has already returned. A separate static table
 * leads from an object's id to its coin.
 */
#include "economy/MoneySceneSystem.h"

#include <algorithm>
#include <string>

#include "core/MoneyGlobalController.h"
#include "economy/MoneyFlyingComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/random/Random.h"

namespace tw {

// A negative prespawnAmount counts as zero, and a coin that can't be made is skipped, so the pool
// may start smaller than asked or empty.
void MoneySceneSystem::Awake() {
  activeMoneyList.clear();
  passiveMoneyList.clear();
  const size_t count = prespawnAmount > 0 ? static_cast<size_t>(prespawnAmount) : 0;
  activeMoneyList.reserve(count);
  passiveMoneyList.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    if (MoneyFlyingComponent* coin = CreateCoin()) {
      passiveMoneyList.emplace_back(coin);
      coin->gameObject().SetActive(false);
    }
  }
}

// Returns null when the template carries no coin component, after destroying the object just made.
// The number in the name rises even then, so names don't repeat.
MoneyFlyingComponent* MoneySceneSystem::CreateCoin() {
  GameObject& object = scene().Instantiate(spawnPrefab, transform().Position(), transform().Rotation(), &gameObject());
  object.SetName("FlyingMoney_" + std::to_string(createdCount_++));
  auto* coin = object.GetComponent<MoneyFlyingComponent>();
  if (!coin) {
    LogError("MoneySceneSystem: the coin template '" + spawnPrefab.name + "' has no MoneyFlyingComponent");
    Destroy(object);
  }
  return coin;
}

MoneyFlyingComponent* MoneySceneSystem::TakeFromPool() {
  while (!passiveMoneyList.empty()) {
    MoneyFlyingComponent* coin = passiveMoneyList.front().Get();
    passiveMoneyList.erase(passiveMoneyList.begin());
    // An entry whose coin no longer exists has just been dropped, so the loop goes on to the next.
    if (coin) return coin;
  }
  // More coins are in the world than the pool was made for: grow it rather than fail the payout.
  if (!poolGrowthWarned_) {
    poolGrowthWarned_ = true;
    LogWarning("MoneySceneSystem: the coin pool is empty, creating more coins than prespawnAmount (" +
               std::to_string(prespawnAmount) + ")");
  }
  return CreateCoin();
}

void MoneySceneSystem::PutIntoWorld(MoneyFlyingComponent& coin, int cost, std::string_view moneyReason, bool isTutor,
                                    Vec3 pos) {
  coin.Initialize(cost, moneyReason, isTutor);
  coin.gameObject().SetActive(true);
  coin.transform().SetPosition(pos);
}

void MoneySceneSystem::Launch(MoneyFlyingComponent& coin, const BezierCurve& curve, bool buildingMoney,
                              bool moveToPlayerAfterDrop) {
  coin.StartDroppingMoney(curve, buildingMoney, moveToPlayerAfterDrop);
  // With zero drop and flight times a coin sent to the player is paid and back in the pool
  // before this returns; listing it as active too would leave a stale entry for good.
  if (coin.gameObject().ActiveSelf()) activeMoneyList.emplace_back(&coin);
  // Raised even for a coin that is already back in the pool, so a listener can receive an inactive
  // one.
  OnMoneySpawn.Raise(&coin);
}

void MoneySceneSystem::SpawnMoney(int spawnedMoneyCost, Vec3 pos, std::string_view moneyReason, bool buildingMoney,
                                  bool isTutor, bool moveToPlayerAfterDrop) {
  if (spawnedMoneyCost < kCoinValue) return;
  // Integer division drops the remainder: 37 gives three coins of 10, and the last 7 are lost.
  // Zero and negative sums have already returned above.
  const int count = spawnedMoneyCost / kCoinValue;
  const float h = moneyBezierHight;
  const float l = moneyBezierLength;
  for (int i = 0; i < count; ++i) {
    MoneyFlyingComponent* coin = TakeFromPool();
    // Coins launched in earlier rounds stay in the world; only the rest of the sum goes unpaid.
    if (!coin) return;
    PutIntoWorld(*coin, kCoinValue, moneyReason, isTutor, pos);
    const int x = Random::Get().Range(-100, 100);
    const int z = Random::Get().Range(-100, 100);
    const Vec3 dir = Vec3(static_cast<float>(x), 0, static_cast<float>(z)).Normalized();
    // The direction is normalized, so the random draw picks only the heading, not the distance.
    // With height 2 and length 3, the middle point lies 1.5 out and 2 up, and the end 3 out and
    // about 0.57 up.
    const BezierCurve curve(pos, pos + dir * (l / 2) + Vec3(0, h, 0), pos + dir * l + Vec3(0, h / 3.5f, 0));
    Launch(*coin, curve, buildingMoney, moveToPlayerAfterDrop);
  }
}

MoneyFlyingComponent* MoneySceneSystem::SpawnAndReturnMoney(int spawnedMoneyCost, Vec3 startPos, Vec3 endPos,
                                                            std::string_view moneyReason, bool buildingMoney,
                                                            bool isTutor) {
  MoneyFlyingComponent* coin = TakeFromPool();
  if (!coin) return nullptr;
  PutIntoWorld(*coin, spawnedMoneyCost, moneyReason, isTutor, startPos);
  const Vec3 dir = (endPos - startPos).Normalized();
  const float half = Vec3::Distance(startPos, endPos) / 2;
  const float h = moneyBezierHight;
  // The middle point is halfway along the straight line, raised by the full height. The end sits
  // above endPos by height / 3.5, about 0.57 for a height of 2.
  const BezierCurve curve(startPos, startPos + dir * half + Vec3(0, h, 0), endPos + Vec3(0, h / 3.5f, 0));
  Launch(*coin, curve, buildingMoney, false);
  return coin;
}

void MoneySceneSystem::SpawnMoney(int spawnedMoneyCost, Vec3 startPos, Vec3 endPos, std::string_view moneyReason,
                                  bool buildingMoney) {
  (void)SpawnAndReturnMoney(spawnedMoneyCost, startPos, endPos, moneyReason, buildingMoney, false);
}

void MoneySceneSystem::MoneyConsumed(MoneyFlyingComponent& moneyConsumed) {
  // A coin returned twice must not sit in the pool twice, or two spawns would share it.
  const bool pooled = std::any_of(passiveMoneyList.begin(), passiveMoneyList.end(),
                                  [&](const Ref<MoneyFlyingComponent>& r) { return r.Get() == &moneyConsumed; });
  if (!pooled) passiveMoneyList.emplace_back(&moneyConsumed);
  auto it = std::find_if(activeMoneyList.begin(), activeMoneyList.end(),
                         [&](const Ref<MoneyFlyingComponent>& r) { return r.Get() == &moneyConsumed; });
  if (it != activeMoneyList.end()) activeMoneyList.erase(it);
  // Launch relies on this flag: a coin that returns during its own launch isn't in the active list
  // yet, and being inactive keeps it from being added.
  moneyConsumed.gameObject().SetActive(false);
}

bool MoneySceneSystem::GetFlyingMoneyComponent(const GameObject* object, MoneyFlyingComponent*& coin) const {
  coin = nullptr;
  if (!object) return false;
  auto it = moneyComponentDict->find(object->Id());
  if (it == moneyComponentDict->end()) return false;
  coin = it->second.Get();
  // An entry can outlive its coin, so finding the id alone is not success.
  return coin != nullptr;
}

void MoneySceneSystem::AddMoneyToDict(MoneyFlyingComponent& coin) {
  auto [it, added] = moneyComponentDict->try_emplace(coin.gameObject().Id(), &coin);
  if (added) return;
  // An entry whose coin is gone (removed from its object) is no clash.
  if (!it->second) {
    it->second = &coin;
    return;
  }
  // The first live coin keeps the entry; registering the same coin twice ends here too.
  LogError("moneyComponentDict.TryAdd bad value");
}

void MoneySceneSystem::RemoveMoneyFromDict(MoneyFlyingComponent& coin) {
  auto it = moneyComponentDict->find(coin.gameObject().Id());
  // The coin is compared as well as the id, so one that lost a clash can't erase the entry of the
  // coin that holds it.
  if (it != moneyComponentDict->end() && it->second.Get() == &coin) moneyComponentDict->erase(it);
}

void MoneySceneSystem::Add500Bucks() { MoneyGlobalController::AddMoney(500, "Cheat!"); }

void MoneySceneSystem::SetZeroMoney() { MoneyGlobalController::SetMoneyToZero(); }

void MoneySceneSystem::HashState(StateHash& hash) const {
  // The coins hash their own state; the pool is fingerprinted by its sizes.
  hash.Add(activeMoneyList.size()).Add(passiveMoneyList.size()).Add(createdCount_);
}

}  // namespace tw
