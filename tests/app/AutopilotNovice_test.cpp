#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/AutopilotNovice.h"
#include "app/RunSummary.h"
#include "interface/DirectionIndicatorManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tutorial/TutorialRouteController.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

using Intent = app::AutopilotNovice::Intent;

class NoviceAutopilot : public testing::BeachFixture {
 protected:
  // The heading's turn, in degrees, frame by frame over `seconds` of walking north.
  static std::vector<float> Turns(app::AutopilotNovice& novice, double seconds) {
    std::vector<float> turns;
    for (int frame = 0; frame < seconds * 60; ++frame) {
      novice.React({Intent::Kind::Walk, {0, 0, 10}}, frame / 60.0);
      const Vec2 d = novice.Wander({0, 1});
      turns.push_back(std::atan2(d.x, d.y) * 180.0f / std::numbers::pi_v<float>);
    }
    return turns;
  }
};

// What it means to do comes out a reaction time later, in order; until then it rests.
TEST_F(NoviceAutopilot, ActsOnWhatItSawAReactionTimeAgo) {
  app::AutopilotNovice novice;
  const double frame = 1 / 60.0;
  std::vector<Intent::Kind> acted;
  for (int i = 0; i < 120; ++i) {
    // Walks for the first half second, then stands.
    const Intent intent{i < 30 ? Intent::Kind::Walk : Intent::Kind::Stand, {1, 0, 2}};
    acted.push_back(novice.React(intent, i * frame).kind);
  }
  const int delay = static_cast<int>(std::lround(app::AutopilotNovice::kReaction / frame));
  for (int i = 0; i < 120; ++i) {
    const Intent::Kind expected = i < delay ? Intent::Kind::Rest : i < delay + 30 ? Intent::Kind::Walk : Intent::Kind::Stand;
    EXPECT_EQ(acted[static_cast<size_t>(i)], expected) << "frame " << i;
  }
}

// The heading swings around the way it means to go, never further than the limit, and the same
// seed swings it the same way; another seed, another way.
TEST_F(NoviceAutopilot, WandersWithinItsLimitAndTheSeedDecides) {
  app::AutopilotNovice first, again, other;
  const std::vector<float> a = Turns(first, 120);
  const std::vector<float> b = Turns(again, 120);
  engine().random().Seed(77);
  const std::vector<float> c = Turns(other, 120);
  float widest = 0;
  for (float t : a) widest = std::max(widest, std::fabs(t));
  EXPECT_LE(widest, app::AutopilotNovice::kWanderDegrees + 0.01f);
  EXPECT_GT(widest, app::AutopilotNovice::kWanderDegrees * 0.75f) << "it does wander";
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

// It knows what the camera shows, what an indicator points at and where the tutorial's route
// line leads, nothing else.
TEST_F(NoviceAutopilot, KnowsWhatIsOnScreenOrUnderAnIndicator) {
  LoadBeach();
  Step(5);
  const GameObject* lifeguard = engine().scene().FindWithTag("Player");
  ASSERT_NE(lifeguard, nullptr);
  GameObject& near = engine().scene().CreateObject("near");
  near.transform().SetPosition(lifeguard->transform().Position() + Vec3{2, 0, 2});
  GameObject& far = engine().scene().CreateObject("far");
  far.transform().SetPosition(lifeguard->transform().Position() + Vec3{0, 0, 80});
  EXPECT_TRUE(app::AutopilotNovice::Knows(near));
  EXPECT_FALSE(app::AutopilotNovice::Knows(far));
  DirectionIndicatorManager* indicators = DirectionIndicatorManager::Instance();
  ASSERT_NE(indicators, nullptr);
  indicators->ShowBuildingIndicator(&far);
  EXPECT_TRUE(app::AutopilotNovice::Knows(far)) << "the edge arrow points at it";
  indicators->HideBuildingIndicator();
  EXPECT_FALSE(app::AutopilotNovice::Knows(far));
  TutorialRouteController* route = TutorialRouteController::Instance();
  ASSERT_NE(route, nullptr);
  route->ShowRoute(&far.transform(), true, {});
  EXPECT_TRUE(app::AutopilotNovice::Knows(far)) << "the tutorial's route line leads there";
  route->HideRoute();
  EXPECT_FALSE(app::AutopilotNovice::Knows(far));
}

// From an empty data folder the novice gets through the tutorial and its first five minutes
// after it: the safety score no lower at their end, at most two swimmers drowned then, three
// sites or more built, and nothing bought in the shop.
TEST_F(NoviceAutopilot, PassesTheTutorialAndItsFirstFiveMinutes) {
  LoadBeachAsNewPlayer();
  app::Autopilot pilot(app::Autopilot::Style::Novice);
  auto sub = engine().onBeginFrame.Subscribe([&] { pilot.Drive(engine()); });
  app::RunSummary summary(engine());
  // To the end of the five minutes after the tutorial, when its hands come off.
  for (int i = 0; i < 480 && summary.FirstMinutes().SitesBuilt() < 0; ++i) StepSeconds(1);
  const auto json = nlohmann::json::parse(summary.Json(1));
  EXPECT_EQ(json["tutorial_stages"].get<int>(), 5);
  ASSERT_GT(json["sites_built_in_5_min"].get<int>(), -1) << "the five minutes are over";
  EXPECT_GE(json["safety_5_min_later"].get<int>(), json["safety_at_tutorial_end"].get<int>());
  EXPECT_LE(json["drowned_5_min_later"].get<int>(), 2);
  EXPECT_GE(json["sites_built_in_5_min"].get<int>(), 3);
  EXPECT_EQ(json["hero_levels_bought"].get<int>(), 0);
  EXPECT_EQ(json["boosters_bought"].get<int>(), 0);
  EXPECT_EQ(json["boosters_cast"].get<int>(), 0);
}

}  // namespace
}  // namespace tw
