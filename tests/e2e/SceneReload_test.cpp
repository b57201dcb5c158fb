/*
 * Loads the beach twice and checks that static state belongs to the second scene alone. The test
 * records manager ids, listener counts and the size of the coin registry, plants a listener and a
 * hook of its own, reloads, and compares. Snapshot and ListenerCounts are lists kept by hand, so a
 * manager or static event missing from them goes unchecked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/MapManager.h"
#include "content/Content.h"
#include "core/MoneyGlobalController.h"
#include "core/PauseSignals.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneyFlyingSystemWhenSpending.h"
#include "economy/MoneyPlayerCollecter.h"
#include "economy/MoneySceneSystem.h"
#include "lifeguard/AgentInWaterController.h"
#include "lifeguard/PlayerController.h"
#include "lifeguard/PlayerInteractionCollider.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/GameObject.h"
#include "population/DrowingAgentsObserver.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"
#include "progression/UpgradesScriptable.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

// Every scene-wide manager of the beach: its name and the id of what its Instance() points at
// (0 for none).
struct Managers {
  // Filled in a fixed order, because the test compares two snapshots index by index.
  std::vector<std::pair<std::string, ObjectId>> ids;
};

// T needs a static Instance(), and its objects need IsDestroyed() and Id().
template <class T>
void Note(Managers& m, const char* name) {
  const T* instance = T::Instance();
  // A pointer to a destroyed object counts as no instance. Ids are stored instead of addresses,
  // since a new object may be given the address of a freed one.
  m.ids.emplace_back(name, instance && !instance->IsDestroyed() ? instance->Id() : 0);
}

Managers Snapshot() {
  Managers m;
  Note<MapManager>(m, "MapManager");
  Note<NPCManager>(m, "NPCManager");
  Note<DrowingAgentsObserver>(m, "DrowingAgentsObserver");
  Note<MoneySceneSystem>(m, "MoneySceneSystem");
  Note<MoneyPlayerCollecter>(m, "MoneyPlayerCollecter");
  Note<MoneyFlyingSystemWhenSpending>(m, "MoneyFlyingSystemWhenSpending");
  Note<PlayerUserInputController>(m, "PlayerUserInputController");
  Note<PlayerInteractionCollider>(m, "PlayerInteractionCollider");
  Note<PlayerParametersContainer>(m, "PlayerParametersContainer");
  return m;
}

// How many listeners the game's static events hold.
std::vector<size_t> ListenerCounts() {
  // The order only has to be the same in both calls. If an event has 2 listeners after the first
  // load and the old ones outlive the reload, the second call gives 4 there and the vectors
  // differ.
  return {MoneyGlobalController::OnMoneyChanged.ListenerCount(),
          MoneyGlobalController::OnMoneyAdded.ListenerCount(),
          MoneyGlobalController::OnMoneySpent.ListenerCount(),
          NPCController::OnAnyNPCStateChanged.ListenerCount(),
          NPCController::OnAnyNPCStartedDrowning.ListenerCount(),
          NPCController::OnAnyNPCDrowningStopped.ListenerCount(),
          NPCController::OnNPCTargetReadyForSharks.ListenerCount(),
          AgentInWaterController::OnWaterStateChanged.ListenerCount(),
          AgentInWaterController::OnSemiWaterStateChanged.ListenerCount(),
          PlayerParametersContainer::SpeedUpdated.ListenerCount(),
          PlayerParametersContainer::CapacityUpdated.ListenerCount(),
          UpgradesScriptable::OnRunUpgraded.ListenerCount(),
          UpgradesScriptable::OnSwimUpgraded.ListenerCount(),
          UpgradesScriptable::OnCapacityUpgraded.ListenerCount(),
          MoneySceneSystem::OnMoneySpawn.ListenerCount(),
          MoneyPlayerCollecter::OnPlayerCollectedMoney.ListenerCount(),
          PauseSignals::BuildingPopupOpen.ListenerCount(),
          PauseSignals::ShopUIShow.ListenerCount()};
}

class SceneReload : public testing::BeachFixture {};

TEST_F(SceneReload, AfterARestartOfTheBeachNothingOfTheOldSceneSurvives) {
  LoadBeach();
  // The same number of frames is stepped before the second snapshot, to keep the two comparable.
  Step(2);
  const Managers before = Snapshot();
  // Without this a manager missing from the first scene would have id 0, and the later check for a
  // changed id would prove nothing about it.
  for (const auto& [name, id] : before.ids) ASSERT_NE(id, 0u) << name << " has no instance on the beach";
  // Taken before the test adds its own listener, so if that one survives the reload the count
  // comes out one too high.
  const std::vector<size_t> listenersBefore = ListenerCounts();
  const size_t coinsBefore = MoneySceneSystem::moneyComponentDict->size();

  // Left behind by the old scene: a listener of a game-wide event and a static hook.
  int heard = 0;
  Subscription stale = MoneyGlobalController::OnMoneyChanged.Subscribe([&heard] { ++heard; });
  // Returns 3 so that a surviving hook is told apart from the plain modifier of 1.
  PlayerController::speedBoosterModifierSource = [] { return 3.0f; };

  // The restart button's way: a load of the game scene during a frame.
  engine().scenes().LoadScene(content::kGameSceneIndex);
  Step(2);

  const Managers after = Snapshot();
  // Guards the indexing into both lists below.
  ASSERT_EQ(after.ids.size(), before.ids.size());
  for (size_t i = 0; i < after.ids.size(); ++i) {
    const auto& [name, id] = after.ids[i];
    EXPECT_NE(id, 0u) << name << " has no instance after the reload";
    EXPECT_NE(id, before.ids[i].second) << name << " still points into the old scene";
  }
  // Equality works both ways: leftover listeners fail it, and so does a new scene that did not
  // subscribe again.
  EXPECT_EQ(ListenerCounts(), listenersBefore) << "listeners of the old scene are left over";
  // The handle is still in scope here, so it was the reload that ended the subscription.
  EXPECT_FALSE(stale.Active());
  // Changes the money for real, to show that the old callback is no longer run.
  MoneyGlobalController::AddMoney(1, "test");
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(PlayerController::SpeedBoosterModifier(), 1.0f);
  // Old entries kept beside the new ones would make the registry larger than after the first load.
  EXPECT_EQ(MoneySceneSystem::moneyComponentDict->size(), coinsBefore);
  for (const auto& [id, coin] : *MoneySceneSystem::moneyComponentDict) {
    // The size alone could match with dead entries inside, so each reference is tested, and before
    // it is used.
    ASSERT_TRUE(coin) << "a coin of the old scene is still registered";
    // The key has to be the id of the coin's own object, which an entry filed under an old id
    // would fail.
    EXPECT_EQ(coin->gameObject().Id(), id);
  }
}

}  // namespace
}  // namespace tw
