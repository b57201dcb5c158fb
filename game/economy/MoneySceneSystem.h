#pragma once
#include <string_view>
#include <unordered_map>
#include <vector>

#include "economy/BezierCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/StaticValue.h"
#include "platform/math/Vec.h"

namespace tw {

class GameObject;
class MoneyFlyingComponent;

// The coin service: a pool of coins made at start and the only way money enters the world.
// Coins are taken from the front of the pool and returned at its back.
class MoneySceneSystem : public Component, public SceneInstance<MoneySceneSystem, InstancePolicy::FirstWins> {
 public:
  // Raised once for every coin put into the world.
  static inline StaticEvent<MoneyFlyingComponent*> OnMoneySpawn;
  // Every coin registers here at creation, so a collider's object leads to its coin. Keyed by the
  // object's id, not its address: a new object at a freed coin's address is not that coin.
  static inline StaticValue<std::unordered_map<ObjectId, Ref<MoneyFlyingComponent>>> moneyComponentDict;

  int prespawnAmount = 0;
  ObjectTemplate spawnPrefab;
  float moneyBezierHight = 2.0f;
  float moneyBezierLength = 3.0f;
  std::vector<Ref<MoneyFlyingComponent>> activeMoneyList;
  std::vector<Ref<MoneyFlyingComponent>> passiveMoneyList;

  // What one scattered coin is worth.
  static constexpr int kCoinValue = 10;

  // Scatters coins of kCoinValue each around `pos`; a remainder below that is not paid out.
  void SpawnMoney(int spawnedMoneyCost, Vec3 pos, std::string_view moneyReason, bool buildingMoney = false,
                  bool isTutor = false, bool moveToPlayerAfterDrop = false);
  // Drops one coin of the whole value from `startPos` to `endPos`; nullptr if no coin can be had.
  MoneyFlyingComponent* SpawnAndReturnMoney(int spawnedMoneyCost, Vec3 startPos, Vec3 endPos,
                                            std::string_view moneyReason, bool buildingMoney, bool isTutor);
  void SpawnMoney(int spawnedMoneyCost, Vec3 startPos, Vec3 endPos, std::string_view moneyReason, bool buildingMoney);

  // Returns a coin to the back of the pool and deactivates it.
  void MoneyConsumed(MoneyFlyingComponent& moneyConsumed);
  bool GetFlyingMoneyComponent(const GameObject* object, MoneyFlyingComponent*& coin) const;
  static void AddMoneyToDict(MoneyFlyingComponent& coin);
  static void RemoveMoneyFromDict(MoneyFlyingComponent& coin);

  // Debug buttons.
  void Add500Bucks();
  void SetZeroMoney();

  void Awake() override;
  void HashState(StateHash& hash) const override;

 private:
  MoneyFlyingComponent* TakeFromPool();
  MoneyFlyingComponent* CreateCoin();
  void PutIntoWorld(MoneyFlyingComponent& coin, int cost, std::string_view moneyReason, bool isTutor, Vec3 pos);
  void Launch(MoneyFlyingComponent& coin, const BezierCurve& curve, bool buildingMoney, bool moveToPlayerAfterDrop);

  int createdCount_ = 0;
  bool poolGrowthWarned_ = false;
};

}  // namespace tw
