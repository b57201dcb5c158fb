#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "buildings/BuildingPopup.h"
#include "core/CameraUtilities.h"
#include "core/MoneyGlobalController.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/Camera.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "rescue/SharkStackPulledAgent.h"
#include "sharks/SharkAreasManager.h"
#include "sharks/SharkAttackArea.h"
#include "sharks/SharkTrapController.h"
#include "tests/e2e/RescueFixture.h"

namespace tw {
namespace {

// The shipped beach's first shark area and the trap site beside it, played by swimming: the trap
// is paid standing in its site out at sea, then catches sharks only while nobody looks.
class SharkTrapOnTheBeach : public testing::RescueFixture {
 protected:
  void SetUp() override {
    LoadQuietBeach();
    areas = scene().FindObjectOfType<SharkAreasManager>();
    ASSERT_NE(areas, nullptr);
    ASSERT_FALSE(areas->sharkAttackAreas.empty());
    area = areas->sharkAttackAreas.front().Get();
    ASSERT_NE(area, nullptr);
    site = area->Building();
    trap = area->GetSharkTrapController();
    ASSERT_NE(site, nullptr) << "the first zone's shark area has its trap site";
    ASSERT_NE(trap, nullptr);
    shark = trap->sharkStackPulledAgent.Get();
    trap->spawnChance = 1;  // sure to catch one at its first check out of view
  }

  bool TrapInView() const {
    const Camera* camera = Camera::Main();
    return camera && !CameraUtilities::IsTransformOffscreen(*camera, site->transform());
  }
  void ClosePopup() {
    if (BuildingPopup* popup = BuildingPopup::Instance(); popup && popup->IsOpen()) popup->closeButton->Click();
  }
  // Steers ashore until the chain has been thrown; the popup of a new kind is closed on the way.
  bool SwimAshore(Vec3 to, double seconds) {
    return SteerUntil([&] { return to; },
                      [&] {
                        ClosePopup();
                        return lifeguard->transform().Position().z < to.z + 2;
                      },
                      seconds);
  }

  SharkAreasManager* areas = nullptr;
  SharkAttackArea* area = nullptr;
  BuildingController* site = nullptr;
  SharkTrapController* trap = nullptr;
  SharkStackPulledAgent* shark = nullptr;
};

TEST_F(SharkTrapOnTheBeach, ABuiltTrapRetiresItsAreaFillsOutOfViewAndItsSharkIsCarriedAshoreForItsReward) {
  ASSERT_FALSE(site->doneBuilding->ActiveSelf());
  const int price = site->GetBuildingState().moneyToBuild;
  MoneyGlobalController::SetMoney(price);

  // Swim out into the site and stand still there until it is paid.
  const Vec3 at = site->transform().Position();
  ASSERT_TRUE(SteerUntil([&] { return at; },
                         [&] { return Vec2::Distance(lifeguard->transform().Position().XZ(), at.XZ()) < 1; }, 30));
  LetGo();
  ASSERT_TRUE(WaitUntil([&] { return site->GetBuildingState().isBuilded; }, 20)) << "the site out at sea is paid";
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 0);
  // The area hears of it once the trap has risen.
  EXPECT_TRUE(WaitUntil([&] { return area->isTrapBuilded; }, 3));
  EXPECT_TRUE(std::none_of(areas->sharkAttackAreas.begin(), areas->sharkAttackAreas.end(),
                           [&](const Ref<SharkAttackArea>& a) { return a == area; }))
      << "the area left the sharks' list";
  SharkPreyAreas::Area open{};
  EXPECT_FALSE(areas->FirstOpenArea(open)) << "with the second zone closed no area is left";

  // In view it never fills.
  WaitUntil(
      [&] {
        ClosePopup();
        return false;
      },
      4);
  ASSERT_TRUE(TrapInView());
  EXPECT_TRUE(trap->isEmpty);

  // Swimming away: empty while it can be seen, full within a second of leaving the view.
  double outOfViewFor = -1;
  ASSERT_TRUE(SteerUntil(
      [&] {
        return Vec3{at.x, 0, -12};
      },
      [&] {
        ClosePopup();
        if (TrapInView()) {
          EXPECT_TRUE(trap->isEmpty) << "filled while in view";
          outOfViewFor = -1;
        } else {
          outOfViewFor = outOfViewFor < 0 ? 0 : outOfViewFor + 1.0 / 60;
        }
        return !trap->isEmpty;
      },
      40));
  EXPECT_GE(outOfViewFor, 0);
  EXPECT_LE(outOfViewFor, 1.1) << "it fills within a second of leaving the view";
  EXPECT_TRUE(shark->gameObject().ActiveInHierarchy());
  EXPECT_EQ(trap->trapDoor->transform().LocalRotation(), Quat::Euler(trap->closeRotation, 0, 0));

  // Back out to take it; it joins the chain and the door stays open.
  ASSERT_TRUE(SteerUntil([&] { return at; }, [&] { return trap->isEmpty; }, 30)) << "the shark is taken";
  EXPECT_EQ(trap->trapDoor->transform().LocalRotation(), Quat::Euler(trap->openRotation, 0, 0));
  EXPECT_NE(shark->transform().Parent(), &trap->transform());
  ASSERT_TRUE(WaitUntil([&] { return DrownedStackController::Count() == 1; }, 5)) << "carried in the chain";

  // Ashore it is thrown, lands, pays and goes back into its trap.
  int landed = 0;
  Subscription landing = shark->OnLandedOnBeach.Subscribe([&] { ++landed; });
  std::vector<Ref<MoneyFlyingComponent>> coins;
  Subscription spawned =
      MoneySceneSystem::OnMoneySpawn.Subscribe([&](MoneyFlyingComponent* coin) { coins.push_back(coin); });
  int paid = 0;
  Subscription added = MoneyGlobalController::OnMoneyAdded.Subscribe([&](int amount, std::string_view reason) {
    if (reason == SharkStackPulledAgent::kMoneyReason) paid += amount;
  });
  ASSERT_TRUE(SwimAshore({at.x, 0, -10}, 40));
  LetGo();
  ASSERT_TRUE(WaitUntil([&] { return landed == 1; }, 10));
  EXPECT_EQ(DrownedStackController::Count(), 0);
  EXPECT_FALSE(coins.empty());
  WaitUntil([] { return false; }, 0.2);
  EXPECT_EQ(shark->transform().Parent(), &trap->transform()) << "back in its trap";
  for (const auto& coin : coins) {
    SteerUntil([&] { return coin ? coin->transform().Position() : lifeguard->transform().Position(); },
               [&] { return !coin || !coin->gameObject().ActiveInHierarchy(); }, 10);
  }
  LetGo();
  WaitUntil([&] { return paid >= SharkStackPulledAgent::kReward; }, 5);
  EXPECT_EQ(paid, SharkStackPulledAgent::kReward);

  // Far from the lifeguard the trap waits again and catches the next one.
  ASSERT_FALSE(TrapInView());
  EXPECT_TRUE(WaitUntil([&] { return !trap->isEmpty; }, 3));
  EXPECT_TRUE(shark->gameObject().ActiveInHierarchy());
}

// A trap out at sea is no site of its zone's: the first zone's fence opens without it, the second
// zone's trap shows with that zone, and a trap built in a saved game keeps its area out from the
// start.
class SharkTrapSites : public testing::RescueFixture {
 protected:
  BuildingController* Site(const char* id) {
    for (auto& ref : BuildingGlobalController::Instance()->buildingControllersList)
      if (ref && ref->GetUniqueId() == id) return ref.Get();
    return nullptr;
  }
  void PayInto(BuildingController& site) {
    const Vec3 p = site.transform().Position();
    lifeguard->transform().SetPosition({p.x, lifeguard->transform().Position().y, p.z});
    WaitUntil([&] { return site.GetBuildingState().IsDone(); }, 20);
    lifeguard->transform().SetPosition({0, lifeguard->transform().Position().y, -60});
    WaitUntil([] { return false; }, 0.5);
    if (BuildingPopup* popup = BuildingPopup::Instance(); popup && popup->IsOpen()) popup->closeButton->Click();
  }
};

TEST_F(SharkTrapSites, NoFenceWaitsForATrapAndTheSecondZonesTrapShowsWithItsZone) {
  LoadQuietBeach();
  BuildingGlobalController& registry = *BuildingGlobalController::Instance();
  BuildingController* first = Site("SharkTrap_0");
  BuildingController* second = Site("SharkTrap_1");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->gameObject().ActiveInHierarchy()) << "the open zone's trap site is there to be built";
  EXPECT_FALSE(second->gameObject().ActiveInHierarchy()) << "hidden with its closed zone";
  MoneyGlobalController::SetMoney(10000);
  for (auto& ref : registry.buildingsDoneToUnlockFence_1) {
    ASSERT_NE(ref.Get(), first);
    PayInto(*ref);
  }
  EXPECT_FALSE(first->GetBuildingState().isBuilded);
  EXPECT_TRUE(registry.IsFenceAviableToUnlock(1)) << "the fence does not wait for the trap";
  EXPECT_TRUE(second->gameObject().ActiveInHierarchy()) << "shown with the second zone's sites";
}

TEST_F(SharkTrapSites, ATrapBuiltInASavedGameKeepsItsAreaOutFromTheStart) {
  ASSERT_TRUE(DataFolder::Get().WriteText(
      "BuildingsList.json",
      R"({"buildingsStateList":[{"uniqueID":"SharkTrap_0","moneyToBuild":350,"currentMoneyProgress":350,)"
      R"("isBuilded":true,"buildingType":4,"buildingStartedTime":0}]})"));
  LoadQuietBeach();
  auto* areas = scene().FindObjectOfType<SharkAreasManager>();
  ASSERT_NE(areas, nullptr);
  SharkAttackArea* area = areas->sharkAttackAreas_0.front().Get();
  EXPECT_TRUE(area->isTrapBuilded);
  EXPECT_TRUE(areas->sharkAttackAreas.empty());
  EXPECT_TRUE(area->GetSharkTrapController()->gameObject().ActiveInHierarchy()) << "the trap stands";
}

}  // namespace
}  // namespace tw
