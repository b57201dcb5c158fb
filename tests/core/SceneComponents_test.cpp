/*
 * Runs small scene components frame by frame in a test scene and checks what they do to scenes,
 * transforms and animation clips. Step() and StepSeconds() drive everything, so the results depend
 * on how many frames have passed and on the time scale. The second fixture holds one object with a
 * one-second clip and a host for its sequences, and compares plays that ignore the time scale with
 * plays that follow it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/AnimationController.h"
#include "core/AnimationExtensions.h"
#include "core/HideOnFingerTouch.h"
#include "core/LocalScaleHelper.h"
#include "core/LookAtCamera.h"
#include "core/SceneLoader.h"
#include "core/SceneLoaderOnButtonClick.h"
#include "core/SpiralRotateAround.h"
#include "core/TargetFpsController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/presentation/Camera.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/ui/Button.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::GameTest;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class SceneComponentsTest : public GameTest {};

TEST_F(SceneComponentsTest, SceneButtonsLoadTheGameSceneAndTheNextOne) {
  int built[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // The index is captured by value because the builder runs later, when the loop variable is
    // gone. The counters are captured by reference and show how often a scene was built.
    SceneManager::Get().Register(i, "scene" + std::to_string(i), [&, i](Scene& s) {
      ++built[i];
      // Scene 2 gets no button, as there is no scene after it to go to.
      if (i < 2)
        s.CreateObject("Start").AddComponent<Button>(), s.Find("Start")->AddComponent<SceneLoaderOnButtonClick>();
    });
  }
  SceneManager::Get().LoadSceneNow(0);
  Step();
  ASSERT_TRUE(scene().Find("Start")->GetComponent<Button>()->Click());
  EXPECT_EQ(SceneManager::Get().ActiveSceneIndex(), 0);  // switches at the end of the frame
  Step();
  EXPECT_EQ(SceneManager::Get().ActiveSceneIndex(), 1);
  scene().Find("Start")->GetComponent<Button>()->Click();
  Step();
  EXPECT_EQ(SceneManager::Get().ActiveSceneIndex(), 2);

  // Started from scene 2, this goes back to scene 1 and not to a next one. Scene 1 is then built a
  // second time, after the first time through the button.
  scene().CreateObject("Loader").AddComponent<SceneLoader>().LoadScene();
  Step();
  EXPECT_EQ(SceneManager::Get().ActiveSceneIndex(), 1);
  EXPECT_EQ(built[1], 2);
}

TEST_F(SceneComponentsTest, TargetFrameRateIsAskedForAtCreation) {
  auto& fps = scene().CreateObject("Fps").AddComponent<TargetFpsController>();
  EXPECT_EQ(fps._targetFps, 60);
  EXPECT_EQ(Time::Get().TargetFrameRate(), 60);
}

TEST_F(SceneComponentsTest, LookAtCameraShowsItsFrontToTheCamera) {
  GameObject& cam = scene().CreateObject("Camera");
  cam.transform().SetPosition({0, 20, 0});
  cam.AddComponent<Camera>();
  GameObject& label = scene().CreateObject("Label");
  label.transform().SetPosition({3, 0, 4});
  label.AddComponent<LookAtCamera>();
  Step();
  // Turned away from the camera: its back faces it, so its front reads the right way round.
  ExpectNear(label.transform().Forward(), (Vec3{3, 0, 4} - Vec3{0, 20, 0}).Normalized());
}

TEST_F(SceneComponentsTest, NormalisedScaleIsOneInTheWorldUnderAScaledParent) {
  GameObject& parent = scene().CreateObject("Parent");
  // The uneven scale shows that each axis is handled by itself: the child needs a local scale of
  // 1/2, 1/4 and 2 to measure 1 in the world.
  parent.transform().SetLocalScale({2, 4, 0.5f});
  GameObject& child = scene().CreateObject("Child", &parent);
  child.transform().SetLocalPosition({1, 0, 0});
  auto& helper = child.AddComponent<LocalScaleHelper>();
  helper.NormalizeLocalScale();
  EXPECT_EQ(child.transform().Parent(), &parent.transform());
  ExpectNear(child.transform().LossyScale(), {1, 1, 1});
  // Local x 1 under a parent scale of 2 is world x 2, and changing the scale must not move it.
  ExpectNear(child.transform().Position(), {2, 0, 0});
  ExpectNear(parent.transform().LossyScale(), {2, 4, 0.5f});
}

TEST_F(SceneComponentsTest, FingerTouchHidesAndSpinFollowsGameTime) {
  GameObject& hint = scene().CreateObject("Hint");
  hint.AddComponent<HideOnFingerTouch>();
  auto& spin = hint.AddComponent<SpiralRotateAround>();
  // 90 degrees a second for one second turns the right axis from (1, 0, 0) to (0, 1, 0). The
  // tolerance of 0.02 used below is about 1.1 degrees, less than the 1.5 degrees of a single frame
  // at 60 frames a second.
  spin.speed = 90;
  StepSeconds(1.0);
  ASSERT_TRUE(hint.ActiveSelf());
  // Rotated about its own forward axis by speed x time.
  ExpectNear(hint.transform().Right(), {0, 1, 0}, 2e-2f);
  ExpectNear(hint.transform().Forward(), {0, 0, 1});

  // At time scale 0 frames still run but game time stands still, so the spin must hold its angle.
  Time::Get().SetTimeScale(0);
  Vec3 right = hint.transform().Right();
  StepSeconds(1.0);
  ExpectNear(hint.transform().Right(), right);
  Time::Get().SetTimeScale(1);

  Input::Get().SetPointer(true, {10, 10});
  Step();
  EXPECT_FALSE(hint.ActiveSelf());
}

class RealtimeClipTest : public GameTest {
 protected:
  // The base fixture is constructed first, so the scene is usable here. The single step lets the
  // components start and puts game time at 1/60 second, which the pause test relies on.
  RealtimeClipTest() {
    GameObject& o = scene().CreateObject("Text");
    anim_ = &o.AddComponent<LegacyAnimation>();
    anim_->AddClip({"Pulse", 1.0f, WrapMode::Once, {}});
    host_ = &o.AddComponent<AnimationController>();
    Step();
  }
  LegacyAnimation* anim_;
  AnimationController* host_;
};

TEST_F(RealtimeClipTest, RunsToItsEndWhilePausedAndCompletesOneFrameAfterTheLastPose) {
  Time::Get().SetTimeScale(0);
  int completedAtFrame = -1;
  int lastPoseFrame = -1;
  // Passing false makes the play ignore the time scale. The returned sequence needs a host
  // component to advance it frame by frame.
  host_->StartSequence(AnimationExtensions::Play(
      *anim_, "Pulse", false, [&] { completedAtFrame = static_cast<int>(Time::Get().FrameCount()); }));
  // 120 frames are two seconds, twice the clip's length, so a play that fails to complete ends the
  // loop instead of hanging the test.
  for (int i = 0; i < 120 && completedAtFrame < 0; ++i) {
    // Read before the step, so that the frame in which the clip stops can be told apart from later
    // ones.
    bool wasPlaying = anim_->IsPlaying("Pulse");
    Step();
    if (wasPlaying && !anim_->IsPlaying("Pulse")) lastPoseFrame = static_cast<int>(Time::Get().FrameCount());
    if (anim_->IsPlaying("Pulse")) {
      EXPECT_LE(anim_->State("Pulse")->time, 1.0f);
    }
  }
  ASSERT_GT(lastPoseFrame, 0);
  // The callback comes one frame late so that the final pose is shown before anything reacts to
  // the end.
  EXPECT_EQ(completedAtFrame, lastPoseFrame + 1);
  // One second of real time at 60 frames a second.
  EXPECT_NEAR(lastPoseFrame, 60 + 1, 1);
  // An exact comparison works because nothing was added since the fixture's own step.
  EXPECT_EQ(Time::Get().TimeSinceStart(), 1.0 / 60.0);  // game time stood still throughout
}

TEST_F(RealtimeClipTest, WithTheTimeScaleItPlaysOrdinarilyAndNeverCompletes) {
  bool completed = false;
  auto handle = host_->StartSequence(AnimationExtensions::Play(*anim_, "Pulse", true, [&] { completed = true; }));
  // With true the sequence only starts the clip and is over at once. It does not wait for the end,
  // which is why the callback stays uncalled.
  EXPECT_FALSE(handle.Running());
  EXPECT_TRUE(anim_->IsPlaying("Pulse"));
  Time::Get().SetTimeScale(0);
  StepSeconds(2.0);
  EXPECT_TRUE(anim_->IsPlaying("Pulse"));  // frozen with the game
  Time::Get().SetTimeScale(1);
  StepSeconds(1.1);
  EXPECT_FALSE(anim_->IsPlaying("Pulse"));
  EXPECT_FALSE(completed);
}

// However a real-time play ends, the clip plays the ordinary way afterwards (it follows game time).
TEST_F(RealtimeClipTest, ClipStillPlaysOrdinarilyAfterRealtimePlaysEndOrAreCutShort) {
  // Both cases use the same object one after the other, so anything the first leaves behind would
  // also reach the second.
  struct Case {
    const char* name;
    std::function<void()> realtimePlays;
  } cases[] = {
      {"stopped half-way with its object",
       [&] {
         host_->StartSequence(AnimationExtensions::Play(*anim_, "Pulse", false));
         StepSeconds(0.5);
         // Switching the object off cuts the sequence short at about 0.5 of 1.0 second, before it
         // can finish in the normal way.
         host_->gameObject().SetActive(false);
         host_->gameObject().SetActive(true);
       }},
      {"two plays overlapping, both to their end",
       [&] {
         host_->StartSequence(AnimationExtensions::Play(*anim_, "Pulse", false));
         StepSeconds(0.5);
         // The second play starts while the first is still half-way; two more seconds carry both
         // past their end.
         host_->StartSequence(AnimationExtensions::Play(*anim_, "Pulse", false));
         StepSeconds(2.0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    anim_->Stop();
    c.realtimePlays();
    anim_->Stop();  // from the start, whatever the real-time plays left behind
    ASSERT_TRUE(anim_->Play("Pulse"));
    StepSeconds(0.5);
    EXPECT_TRUE(anim_->IsPlaying("Pulse"));
    // Half a second of game time must give a clip time of 0.5. A clip still frozen would stay near
    // 0, and one advanced twice a frame would be near 1.
    EXPECT_NEAR(anim_->State("Pulse")->time, 0.5f, 0.05f);
    EXPECT_EQ(anim_->State("Pulse")->speed, 1.0f);
  }
}

TEST_F(RealtimeClipTest, ControllerPlaysItsClipWhenEnabled) {
  EXPECT_FALSE(anim_->playAutomatically);
  EXPECT_FALSE(anim_->IsPlaying());
  host_->animationName = "Pulse";
  host_->autoplayOnEnable = true;
  // The component is already enabled, so it is switched off first to make the next call a real
  // change.
  host_->SetEnabled(false);
  host_->SetEnabled(true);
  EXPECT_TRUE(anim_->IsPlaying("Pulse"));
}

}  // namespace
}  // namespace tw
