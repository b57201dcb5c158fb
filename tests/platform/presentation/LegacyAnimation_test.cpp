/*
 * Checks how a LegacyAnimation component carries a clip through engine frames: wrapping by mode,
 * the end pose, sampling driven by the caller, switching clips and autoplay. A test builds a
 * component in the fixture's scene, starts a clip by Play or autoplay, advances frames, and then
 * reads the AnimationState or the object's scale. Past the end of a looping clip the normalized
 * time keeps growing while the wrapped time folds back, so the two are checked apart.
 */
#include "platform/presentation/LegacyAnimation.h"

#include "platform/core/GameObject.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

class LegacyAnimationTest : public testing::EngineTest {
 protected:
  LegacyAnimation& MakeAnimation(WrapMode mode, float length = 1) {
    auto& anim = scene().CreateObject("text").AddComponent<LegacyAnimation>();
    // Turned off before the clip is added, so that only an explicit Play starts it and the counted
    // frames begin at that call.
    anim.playAutomatically = false;
    anim.AddClip(AnimationClip{"Pulse", length, mode, {}});
    return anim;
  }
  // Frames of 0.1 s keep the arithmetic readable.
  void StepTenths(int n) { engine().Run(n, 10.0); }
};

TEST_F(LegacyAnimationTest, WrapModesOverTime) {
  struct Case {
    WrapMode mode;
    int tenths;
    bool playing;
    float wrapped;
    float normalized;
  };
  // Wrapped is the time folded into the clip by its mode; normalized is time over length, here 1
  // s. After 1.7 s PingPong is on its way back and reads 2 - 1.7 = 0.3, while Loop after 2.0 s is
  // at its start again and reads 0.
  const Case cases[] = {
      {WrapMode::Once, 5, true, 0.5f, 0.5f},
      {WrapMode::Once, 10, false, 0.0f, 0.0f},  // ended: stopped and rewound
      {WrapMode::Loop, 15, true, 0.5f, 1.5f},
      {WrapMode::Loop, 20, true, 0.0f, 2.0f},
      {WrapMode::PingPong, 15, true, 0.5f, 1.5f},
      {WrapMode::PingPong, 17, true, 0.3f, 1.7f},
      {WrapMode::ClampForever, 25, true, 1.0f, 2.5f},
  };
  for (const auto& c : cases) {
    auto& anim = MakeAnimation(c.mode);
    ASSERT_TRUE(anim.Play("Pulse"));
    StepTenths(c.tenths);
    const AnimationState* s = anim.State("Pulse");
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " after " << c.tenths << " tenths");
    EXPECT_EQ(anim.IsPlaying(), c.playing);
    EXPECT_NEAR(s->WrappedTime(), c.wrapped, 1e-4f);
    EXPECT_NEAR(s->NormalizedTime(), c.normalized, 1e-4f);
    // Destroying the object and running a frame clears this case away before the next one builds
    // its own.
    Destroy(anim.gameObject());
    Step();
  }
}

TEST_F(LegacyAnimationTest, OnceClipShowsItsEndPoseBeforeStopping) {
  auto& anim = scene().CreateObject("pop").AddComponent<LegacyAnimation>();
  anim.playAutomatically = false;
  // The scale rises from 0 to 2 in 0.5 s, which is 4 per second, so two tenths give 0.2 * 4 = 0.8.
  anim.AddClip(AnimationClip{
      "Pop", 0.5f, WrapMode::Once, {{ClipProperty::UniformScale, AnimationCurve::Linear(0, 0, 0.5f, 2)}}});
  anim.Play("Pop");
  EXPECT_EQ(anim.transform().LocalScale().x, 0.0f) << "playing applies the first pose at once";
  StepTenths(2);
  EXPECT_NEAR(anim.transform().LocalScale().y, 0.8f, 1e-4f);
  // Seven tenths in all pass the 0.5 s end. Stopping rewinds a Once clip's state, yet the object
  // must keep scale 2 and not fall back to the first pose.
  StepTenths(5);
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_NEAR(anim.transform().LocalScale().z, 2.0f, 1e-4f);
}

TEST_F(LegacyAnimationTest, CallerCanDriveTimeWhileGameTimeStands) {
  auto& anim = MakeAnimation(WrapMode::Once, 2);
  anim.Play("Pulse");
  engine().time().SetTimeScale(0);
  StepTenths(5);
  AnimationState* s = anim.State("Pulse");
  EXPECT_EQ(s->time, 0.0f) << "paused game time does not move the clip";
  // A quarter of the 2 s clip is time 0.5. The count is read after this, so its rise by one
  // belongs to Sample alone, which neither moves the time nor stops the clip.
  s->SetNormalizedTime(0.25f);
  int before = anim.SampleCount();
  anim.Sample();
  EXPECT_EQ(anim.SampleCount(), before + 1);
  EXPECT_FLOAT_EQ(s->time, 0.5f);
  EXPECT_TRUE(anim.IsPlaying());
}

TEST_F(LegacyAnimationTest, PlayStopsOthersAndKeepsARunningClipsTime) {
  auto& anim = MakeAnimation(WrapMode::Loop, 1);
  anim.AddClip(AnimationClip{"Other", 1, WrapMode::Loop, {}});
  anim.Play("Pulse");
  StepTenths(3);
  anim.Play("Pulse");
  EXPECT_NEAR(anim.State("Pulse")->time, 0.3f, 1e-4f) << "no rewind when already playing";
  // Playing another clip stops the running one and rewinds it to 0, unlike the repeated Play
  // above, which left 0.3 s alone.
  anim.Play("Other");
  EXPECT_FALSE(anim.IsPlaying("Pulse"));
  EXPECT_EQ(anim.State("Pulse")->time, 0.0f);
  EXPECT_TRUE(anim.IsPlaying("Other"));
  anim.Stop();
  EXPECT_FALSE(anim.IsPlaying());

  EXPECT_FALSE(anim.Play("Missing"));
  EXPECT_TRUE(log().Contains("Missing could not be played", LogLevel::Warning));
  EXPECT_EQ(anim.State("Missing"), nullptr);
}

TEST_F(LegacyAnimationTest, PlaysDefaultClipAutomaticallyUnlessTurnedOffAtCreation) {
  auto& autoAnim = scene().CreateObject("auto").AddComponent<LegacyAnimation>();
  autoAnim.AddClip(AnimationClip{"Idle", 1, WrapMode::Loop, {}});
  EXPECT_EQ(autoAnim.clip, "Idle") << "the first clip is the default";

  // Built as a template would be: the animation, then a component that turns autoplay off
  // when it wakes.
  class TurnsAutoplayOff : public Component {
   public:
    void Awake() override { gameObject().GetComponent<LegacyAnimation>()->playAutomatically = false; }
  };
  LegacyAnimation* manual = nullptr;
  // The flag is turned off in the Awake of a component added after the animation, so the animation
  // must act on it later than that for this object to stay still.
  scene().Assemble([&] {
    GameObject& o = scene().CreateObject("manual");
    manual = &o.AddComponent<LegacyAnimation>();
    manual->AddClip(AnimationClip{"Idle", 1, WrapMode::Loop, {}});
    o.AddComponent<TurnsAutoplayOff>();
  });
  Step();
  EXPECT_TRUE(autoAnim.IsPlaying());
  EXPECT_FALSE(manual->IsPlaying());
}

}  // namespace
}  // namespace tw
