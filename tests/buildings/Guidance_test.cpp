/*
 * Drives the route towards the nearest affordable site through the tutorial's end, a visit and
 * changes of money, and watches its show and hide events. The fixture turns those events into a
 * current target and two counters, which the test compares after each action. Some reactions must
 * come at once and others only with the periodic check, so where the test steps time and where it
 * does not is part of what it checks.
 */
#include <gtest/gtest.h>

#include "buildings/NearestAviableBuildingRouteManager.h"
#include "buildings/NearestMoneyRouteManager.h"
#include "core/MoneyGlobalController.h"
#include "tests/buildings/BuildingsFixture.h"

namespace tw {
namespace {

// Two bars under the registry and the two routes, with the lifeguard beside the first.
class Guidance : public testing::BuildingsTest {
 protected:
  void SetUp() override {
    sites = {testing::Site("Near", "Bar", 0, {0, 0, 0}), testing::Site("Far", "Bar", 0, {30, 0, 0})};
    extra = [this](Scene& scene) {
      // `extra` runs after the registry and its sites exist, so the lookup below finds the
      // registry. From x = -5, Near is 5 away and Far 35.
      GameObject& lifeguard = scene.CreateObject("Lifeguard");
      lifeguard.transform().SetPosition({-5, 0, 0});
      GameObject& o = scene.CreateObject("Guidance");
      buildings = &o.AddComponent<NearestAviableBuildingRouteManager>();
      buildings->playerTrans = &lifeguard;
      buildings->buildGlobalController = scene.FindObjectOfType<BuildingGlobalController>();
    };
    // The scene load drops static listeners, so they are attached after it, and the first frame
    // runs only then so that its events are counted too.
    Load(false);
    subs += NearestAviableBuildingRouteManager::OnNeedShowRoute.Subscribe([this](Transform* t) {
      shown = t;
      ++shows;
    });
    subs += NearestAviableBuildingRouteManager::OnNeedHideRoute.Subscribe([this] {
      shown = nullptr;
      ++hides;
    });
    Step();
  }

  NearestAviableBuildingRouteManager* buildings = nullptr;
  Transform* shown = nullptr;
  int shows = 0, hides = 0;
  Subscriptions subs;
};

TEST_F(Guidance, TheArrowWaitsForTheFirstCheckAfterTheTutorialAndThenFollowsMoneyAndVisits) {
  MoneyGlobalController::SetMoney(1000);
  StepSeconds(3);
  EXPECT_EQ(shows, 0) << "silent before the tutorial's end";
  EXPECT_GE(hides, 1);

  BuildingGlobalController::OnTutorialEnd.Raise();
  EXPECT_EQ(shown, nullptr) << "the end's own check still hides";
  EXPECT_TRUE(buildings->canShowRoute);
  ASSERT_TRUE(StepUntil([&] { return shows > 0; }, buildings->checkDelay + 0.1));
  EXPECT_EQ(shown, &SiteNamed("Near").transform());

  // Standing in a site hides it; leaving shows it again at once.
  BuildingController& near = SiteNamed("Near");
  near.OnInteractionStart();
  EXPECT_EQ(shown, nullptr);
  // Longer than one check interval, so at least one periodic check falls within the visit.
  StepSeconds(buildings->checkDelay + 0.5);
  EXPECT_EQ(shown, nullptr) << "no periodic check shows it during the visit";
  const int before = shows;
  near.OnInteractionEnd();
  // No time passes in between, so the show must be raised inside OnInteractionEnd() itself.
  EXPECT_EQ(shows, before + 1);

  // Too little for either: hidden; money coming in shows the site at once.
  MoneyGlobalController::SetMoney(0);
  StepSeconds(buildings->checkDelay + 0.1);
  EXPECT_EQ(shown, nullptr);
  // The visit paid nothing, so this adds the full 25. Having exactly the amount left is enough,
  // and the route must appear within this call.
  MoneyGlobalController::AddMoney(near.GetBuildingState().MoneyLeft(), "test");
  EXPECT_EQ(shown, &near.transform());
}

}  // namespace
}  // namespace tw
