#include <gtest/gtest.h>

#include <vector>

#include "app/Autopilot.h"
#include "app/AutopilotStallGuard.h"
#include "buildings/BuildingController.h"
#include "buildings/BuildingGlobalController.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "sharks/SharkAreasManager.h"
#include "sharks/SharkManager.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

using Verdict = app::AutopilotStallGuard::Verdict;

// A target that stops coming closer: first the finger is lifted, then the target is given up and
// barred for a while; progress, another target or time the game holds the controls start over.
TEST(AutopilotStallGuard, ATargetWithoutProgressIsLiftedForThenGivenUpForAWhile) {
  using Guard = app::AutopilotStallGuard;
  const int a = 0, b = 0;
  struct Sample {
    const void* key;
    float measure;
    double at;
    Verdict expected;
  };
  struct Case {
    const char* what;
    std::vector<Sample> samples;
    bool aBarredAtEnd;
  } cases[] = {
      {"steady progress",
       {{&a, 20, 0, Verdict::Go}, {&a, 15, 3, Verdict::Go}, {&a, 10, 6, Verdict::Go}, {&a, 5, 9, Verdict::Go}},
       false},
      {"no progress: lift, then give up",
       {{&a, 20, 0, Verdict::Go},
        {&a, 19.8f, Guard::kLiftAfter - 0.1, Verdict::Go},
        {&a, 19.8f, Guard::kLiftAfter, Verdict::Lift},
        {&a, 19.8f, Guard::kLiftAfter + 0.1, Verdict::Go},
        {&a, 19.8f, Guard::kGiveUpAfter, Verdict::GiveUp}},
       true},
      {"progress after the lift starts over",
       {{&a, 20, 0, Verdict::Go},
        {&a, 20, Guard::kLiftAfter, Verdict::Lift},
        {&a, 18, Guard::kLiftAfter + 1, Verdict::Go},
        {&a, 18, Guard::kGiveUpAfter + 1, Verdict::Lift}},
       false},
      {"another target starts afresh",
       {{&a, 20, 0, Verdict::Go}, {&b, 20, Guard::kGiveUpAfter - 1, Verdict::Go}, {&a, 20, Guard::kGiveUpAfter, Verdict::Go}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Guard guard;
    for (const Sample& s : c.samples) EXPECT_EQ(guard.Observe(s.key, s.measure, s.at), s.expected) << "at " << s.at;
    const double end = c.samples.back().at;
    EXPECT_EQ(guard.Barred(&a, end), c.aBarredAtEnd);
    EXPECT_FALSE(guard.Barred(&a, end + Guard::kBarredFor)) << "the bar runs out";
    EXPECT_FALSE(guard.Barred(&b, end));
  }

  // The game holding the controls is no fault of the target's.
  Guard held;
  EXPECT_EQ(held.Observe(&a, 20, 0), Verdict::Go);
  held.Hold(Guard::kGiveUpAfter - 1);
  EXPECT_EQ(held.Observe(&a, 20, Guard::kGiveUpAfter), Verdict::Go);
  EXPECT_EQ(held.Observe(&a, 20, 2 * Guard::kGiveUpAfter - 1), Verdict::GiveUp);

  // Target after target given up, each barred in its turn: bars that ran out make room.
  Guard many;
  const char keys[20] = {};
  for (int i = 0; i < 20; ++i) {
    const double start = i * (Guard::kGiveUpAfter + 1);
    many.Observe(&keys[i], 1, start);
    EXPECT_EQ(many.Observe(&keys[i], 1, start + Guard::kGiveUpAfter), Verdict::GiveUp);
    EXPECT_TRUE(many.Barred(&keys[i], start + Guard::kGiveUpAfter));
  }
}

class AutopilotStalls : public testing::BeachFixture {
 protected:
  void Drive() {
    drive_ = engine().onBeginFrame.Subscribe([this] { pilot.Drive(engine()); });
  }
  Vec3 LifeguardAt() { return scene().FindWithTag("Player")->transform().Position(); }

  app::Autopilot pilot;
  Subscription drive_;
};

// The finger lifted under the autopilot mid-drag (the controls taken away and given back, a
// system gesture) comes down again where it was dragged to, and the stick's ring with it: the
// autopilot drags on from the ring, and the lifeguard goes on walking.
TEST_F(AutopilotStalls, AFingerComingDownMidDragPutsTheRingUnderItAndTheLifeguardWalksOn) {
  LoadBeach();
  pilot.post = {40, 1.5f, -30};  // a long walk along the beach, nobody in trouble yet
  Drive();
  StepSeconds(1);
  const Vec3 walking = LifeguardAt();
  ASSERT_GT(Vec2::Distance(walking.XZ(), Vec2{0, -8}), 2.0f) << "on its way";
  Input::Get().SetPointer(false, Input::Get().TouchPosition());
  StepSeconds(1);
  EXPECT_GT(Vec2::Distance(LifeguardAt().XZ(), walking.XZ()), 3.0f) << "it walks on within a second";
}

// A site paid in part when the wallet runs dry (spent elsewhere): standing pays nothing more, so
// the autopilot leaves it for its rounds at once.
TEST_F(AutopilotStalls, AnEmptyWalletEndsTheStandInAHalfPaidSite) {
  LoadBeach();
  pilot.post = {40, 1.5f, -30};
  Drive();
  MoneyGlobalController::SetMoney(250);
  BuildingController* paying = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (auto& ref : BuildingGlobalController::Instance()->buildingControllersList) {
          const BuildingState& s = ref->GetBuildingState();
          if (s.currentMoneyProgress > 0 && !s.isBuilded) paying = ref.Get();
        }
        return paying != nullptr;
      },
      20));
  MoneyGlobalController::SetMoney(0);
  const Vec3 standing = LifeguardAt();
  StepSeconds(1.5);
  EXPECT_FALSE(paying->GetBuildingState().isBuilded);
  EXPECT_GT(Vec2::Distance(LifeguardAt().XZ(), standing.XZ()), 3.0f) << "off on its rounds";
}

// A shark's victim stops the whole beach until it is out of the water: the autopilot goes for it
// before any site, even with the money for every site at hand.
TEST_F(AutopilotStalls, ASharksVictimGoesBeforeEverySite) {
  LoadBeach();
  PlayerPrefs::SetInt(SharkManager::kTutorKey, 1);  // the close-up was seen long ago
  SharkPreyAreas::Area area{};
  const auto* areas = scene().FindObjectOfType<SharkAreasManager>();
  ASSERT_TRUE(areas && areas->FirstOpenArea(area));
  NPCController* victim = NPCManager::Instance()->SpawnSharkPrayNPC(area.center, area.radius);
  ASSERT_TRUE(victim);
  Step();
  ASSERT_TRUE(victim->AttackedByShark());
  MoneyGlobalController::SetMoney(2000);
  Drive();
  const float before = Vec2::Distance(LifeguardAt().XZ(), victim->transform().Position().XZ());
  StepSeconds(4);
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 2000) << "no site paid";
  EXPECT_LT(Vec2::Distance(LifeguardAt().XZ(), victim->transform().Position().XZ()), before - 10);
}

}  // namespace
}  // namespace tw
