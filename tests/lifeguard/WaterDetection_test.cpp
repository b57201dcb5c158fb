#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "lifeguard/PlayerWaterParticles.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/lifeguard/LifeguardFixture.h"

namespace tw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Swim height -0.5 (leaving above -0.35), shallow water below 0.3.
class WaterDetectionTest : public LifeguardTest {
 protected:
  WaterDetectionTest() {
    subs += AgentInWaterController::OnWaterStateChanged.Subscribe(
        [this](bool on) { events.push_back(on ? "water on" : "water off"); });
    subs += AgentInWaterController::OnSemiWaterStateChanged.Subscribe(
        [this](bool on) { events.push_back(on ? "shallow on" : "shallow off"); });
  }
  // Puts the lifeguard at height y for one physics step; returns the events raised.
  std::vector<std::string> At(float y) {
    events.clear();
    lifeguard->transform().SetPosition({0, y, 0});
    StepPhysics();
    return events;
  }
  std::string State() const { return speed->Water ? "swimming" : (speed->SemiWater ? "shallow" : "land"); }

  std::vector<std::string> events;
  Subscriptions subs;
};

TEST_F(WaterDetectionTest, IntoTheSeaAndBackThroughTheBand) {
  struct Case {
    float y;
    const char* state;
    std::vector<std::string> events;
  };
  const Case walk[] = {
      {1.0f, "land", {}},
      {0.2f, "shallow", {"shallow on"}},
      {-0.2f, "shallow", {}},
      {-0.5f, "swimming", {"water on"}},  // at the swim height; shallow is cleared silently
      {-0.9f, "swimming", {}},
      {-0.36f, "swimming", {}},  // within 0.15 above the swim height: no change
      {-0.45f, "swimming", {}},
      {-0.3f, "shallow", {"water off", "shallow on"}},
      {-0.4f, "shallow", {}},  // back into the band: still not swimming
      {0.3f, "land", {"shallow off"}},
      {-0.4f, "land", {}},  // walking in: the band only changes state on the way up
      {-0.3f, "shallow", {"shallow on"}},
  };
  for (const auto& c : walk) {
    EXPECT_EQ(At(c.y), c.events) << c.y;
    EXPECT_EQ(State(), c.state) << c.y;
    EXPECT_EQ(water->IsInWater(), std::string(c.state) == "swimming") << c.y;
  }
}

TEST_F(WaterDetectionTest, EventsFollowTheAnnouncedStateNotTheFlag) {
  // Another part may set the flag by hand; the water event only tells a change of what was
  // last announced.
  At(-1);
  speed->Water = false;
  EXPECT_THAT(At(-1), IsEmpty());
  EXPECT_TRUE(speed->Water);
  EXPECT_TRUE(water->WaterState());
  At(1);
  speed->Water = true;  // never announced
  EXPECT_THAT(At(1), IsEmpty());
  EXPECT_FALSE(speed->Water);
  EXPECT_TRUE(body->useGravity);
  EXPECT_FALSE(water->WaterState());
}

TEST_F(WaterDetectionTest, AFallUnderWayStopsOnEnteringTheWater) {
  body->isKinematic = false;
  body->useGravity = true;
  body->velocity = {1, -4, 0};
  At(-0.6f);
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(body->velocity.y, 0);
  EXPECT_EQ(body->velocity.x, 1);
  // Rising into the water (a wave, a jump) keeps its way up.
  At(1);
  body->velocity = {0, 2, 0};
  At(-0.6f);
  EXPECT_EQ(body->velocity.y, 2);
}

TEST_F(WaterDetectionTest, SwimmingSwitchesGravityEffectAndAnimation) {
  body->useGravity = true;
  At(-1);
  EXPECT_FALSE(body->useGravity);
  EXPECT_TRUE(vfx->ActiveSelf());
  EXPECT_TRUE(animator->GetBool("swimming"));
  EXPECT_FALSE(animator->GetBool("torpedo"));  // hero level 0
  At(1);
  EXPECT_TRUE(body->useGravity);
  EXPECT_FALSE(vfx->ActiveSelf());
  EXPECT_FALSE(animator->GetBool("swimming"));
}

TEST_F(WaterDetectionTest, TorpedoFromHeroLevelEight) {
  for (int level : {7, 8, 12}) {
    PlayerPrefs::SetInt("PlayerUpgradeLevel", level);
    At(-1);
    EXPECT_EQ(animator->GetBool("torpedo"), level >= 8) << level;
    At(1);
    EXPECT_FALSE(animator->GetBool("torpedo")) << level;
  }
}

TEST_F(WaterDetectionTest, SplashesFollowTheWaterStates) {
  auto effect = [&](const char* name) {
    auto& e = scene().CreateObject(name, lifeguard).AddComponent<ParticleEffect>();
    return Ref<ParticleEffect>(&e);
  };
  auto& splashes = lifeguard->AddComponent<PlayerWaterParticles>();
  Ref<ParticleEffect> swim1 = effect("swim1"), swim2 = effect("swim2"), wade = effect("wade");
  splashes.waterParticles = {swim1, swim2};
  splashes.semiWaterParticles = {wade};
  ASSERT_TRUE(swim1->IsPlaying());  // played on awake
  At(1);                            // first frame: the swimming splashes are stopped, the wading one is left alone
  EXPECT_FALSE(swim1->IsPlaying());
  EXPECT_FALSE(swim2->IsPlaying());
  EXPECT_TRUE(wade->IsPlaying());
  wade->Stop();
  At(0);
  EXPECT_TRUE(wade->IsPlaying());
  At(-1);
  EXPECT_TRUE(swim1->IsPlaying());
  EXPECT_TRUE(swim2->IsPlaying());
  At(0);  // wading out
  EXPECT_FALSE(swim1->IsPlaying());
  EXPECT_TRUE(wade->IsPlaying());
  At(1);
  EXPECT_FALSE(wade->IsPlaying());
  splashes.SetEnabled(false);  // no longer listening
  At(-1);
  EXPECT_FALSE(swim1->IsPlaying());
}

}  // namespace
}  // namespace tw::testing
