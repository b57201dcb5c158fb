/*
 * Checks an orthographic camera that looks straight down: its projection, the choice of the main
 * camera, and what moves it. CameraFollow eases the camera toward a target, while CameraBrain
 * applies the pose and size of the live virtual camera, and follow yields when there is one. Both
 * act as frames are stepped, so the tests change the scene, step, and then read the camera's
 * transform.
 */
#include "platform/presentation/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/presentation/CameraBrain.h"
#include "platform/presentation/CameraFollow.h"
#include "platform/presentation/VirtualCamera.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

class CameraTest : public testing::EngineTest {
 protected:
  // The default tag is the one Camera::Main() prefers; tests of the fallback pass another. The
  // size is half the visible height in world units.
  Camera& MakeCamera(const char* name, Vec3 position, float size, const char* tag = "MainCamera") {
    GameObject& o = scene().CreateObject(name);
    o.SetTag(tag);
    o.transform().SetPosition(position);
    Camera& c = o.AddComponent<Camera>();
    c.orthographicSize = size;
    return c;
  }
};

TEST_F(CameraTest, WorldToScreenAtCentreAndEdgesAndBack) {
  // 540x960 and half-height 10: 48 pixels per unit, 5.625 units either side.
  Camera& camera = MakeCamera("cam", {3, 20, -2}, 10);
  struct Case {
    const char* what;
    Vec3 world;
    Vec2 screen;
  };
  // Screen y comes from world z: z = 8 is 10 units beyond the camera's -2, which gives 480 + 10 *
  // 48 = 960.
  const Case cases[] = {
      {"centre", {3, 0, -2}, {270, 480}},
      {"bottom-left corner", {3 - 5.625f, 0, -12}, {0, 0}},
      {"top-right corner", {3 + 5.625f, 0, 8}, {540, 960}},
      {"top edge, +z is up", {3, 0, 8}, {270, 960}},
      {"right edge, +x is right", {3 + 5.625f, 0, -2}, {540, 480}},
  };
  for (const auto& c : cases) {
    Vec3 s = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.what;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.what;
    EXPECT_NEAR(s.z, 20, 1e-4f) << c.what << ": depth below the camera";
    // The second argument is the world height of the plane to land on, not a depth. The cases lie
    // at y = 0, so passing 0 makes the round trip exact.
    Vec3 back = camera.ScreenToWorldPoint(c.screen, 0);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f) << c.what;
    EXPECT_NEAR(back.z, c.world.z, 1e-4f) << c.what;
    EXPECT_EQ(back.y, 0.0f);
  }
  EXPECT_NEAR(camera.WorldToScreenPoint({3, 5, -2}).z, 15, 1e-4f) << "higher points are nearer";
  EXPECT_EQ(camera.ScreenToWorldPoint({270, 480}, 1.5f).y, 1.5f);
}

TEST_F(CameraTest, ProjectionFollowsScreenSizeAndCameraSize) {
  Camera& camera = MakeCamera("cam", {0, 10, 0}, 5);
  // The size changes after the camera was made, so a projection fixed at creation would fail here.
  // The scale becomes 500 / (2 * 5) = 50 pixels per unit, and the half-width 500 / 50 = 10 units.
  Screen::Get().SetSize(1000, 500);
  EXPECT_EQ(camera.PixelWidth(), 1000);
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 50);
  Vec3 s = camera.WorldToScreenPoint({10, 0, 5});
  EXPECT_FLOAT_EQ(s.x, 1000);
  EXPECT_FLOAT_EQ(s.y, 500);
  camera.orthographicSize = 0;  // a broken setting must not divide by zero
  EXPECT_TRUE(std::isfinite(camera.ScreenToWorldPoint({0, 0}).x));
}

TEST_F(CameraTest, LooksDownSoFacingItMeansFacingUp) {
  Camera& camera = MakeCamera("cam", {0, 10, 0}, 5);
  // The helper sets no rotation, so the downward view has to come from the Camera component
  // itself.
  Vec3 f = camera.transform().Forward();
  Vec3 up = camera.transform().Up();
  EXPECT_NEAR(f.y, -1, 1e-5f);
  EXPECT_NEAR(up.z, 1, 1e-5f) << "screen up is world +z";
}

TEST_F(CameraTest, MainPrefersTaggedEnabledCameras) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& untagged = MakeCamera("a", {}, 5, "Untagged");
  EXPECT_EQ(Camera::Main(), &untagged) << "the first camera when none is tagged";
  Camera& tagged = MakeCamera("b", {}, 5);
  EXPECT_EQ(Camera::Main(), &tagged);
  // Being enabled counts before the tag: a disabled tagged camera loses to an enabled untagged
  // one.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &untagged);
  tagged.SetEnabled(true);
  Destroy(tagged.gameObject());
  // Destroy takes effect at the end of a frame, so a step is needed before the camera is gone.
  Step();
  EXPECT_EQ(Camera::Main(), &untagged) << "a destroyed camera is forgotten";
}

TEST_F(CameraTest, PersistentCameraStaysMainThroughASceneClear) {
  Camera& kept = MakeCamera("kept", {}, 5);
  scene().DontDestroyOnLoad(kept.gameObject());
  MakeCamera("dropped", {}, 5);
  scene().Clear();
  EXPECT_EQ(Camera::Main(), &kept);
  // A count of one shows that the cleared camera also left the static list, which would otherwise
  // keep a dangling entry.
  EXPECT_EQ(Camera::AllCameras().size(), 1u);
}

TEST_F(CameraTest, FollowEasesOnGameTimeAndStopsWhenPaused) {
  Camera& camera = MakeCamera("cam", {0, 20, 0}, 10);
  auto& follow = camera.gameObject().AddComponent<CameraFollow>();
  GameObject& target = scene().CreateObject("target");
  target.transform().SetPosition({10, 0, 0});
  follow.SetFollow(&target.transform());
  Step();
  float x1 = camera.transform().Position().x;
  EXPECT_GT(x1, 0);
  EXPECT_LT(x1, 10) << "eases rather than jumps";
  // At time scale 0 frames still run, but the position must stay exactly equal, with no drift.
  engine().time().SetTimeScale(0);
  Step(10);
  EXPECT_EQ(camera.transform().Position().x, x1);
  engine().time().SetTimeScale(1);
  StepSeconds(2);
  // The camera ends right over the target, so of the starting gap (-10, 20, 0) only the height is
  // kept.
  EXPECT_NEAR(camera.transform().Position().x, 10, 1e-3f);
  EXPECT_NEAR(camera.transform().Position().y, 20, 1e-3f) << "keeps its offset";
  Destroy(target);
  Step(2);
  // The follower must notice that its target is destroyed and read as null, not keep a stale
  // pointer.
  EXPECT_EQ(follow.Follow(), nullptr);
}

TEST_F(CameraTest, FollowLeadsAheadOfAMovingTargetUpToItsLimitAndSettlesWhenItStops) {
  Camera& camera = MakeCamera("cam", {0, 20, 0}, 10);
  auto& follow = camera.gameObject().AddComponent<CameraFollow>();
  // With no smoothing the camera does not lag, so the gap measured below is the look-ahead alone.
  follow.smoothTime = 0;
  follow.leadTime = 0.5f;
  follow.maxLead = 3;
  GameObject& target = scene().CreateObject("target");
  follow.SetFollow(&target.transform());
  // Moving east at 4 units a second: half a second ahead is 2 units, within the limit.
  for (int i = 0; i < 180; ++i) {
    target.transform().SetPosition(target.transform().Position() + Vec3{4.0f / 60.0f, 0, 0});
    Step();
  }
  EXPECT_NEAR(camera.transform().Position().x - target.transform().Position().x, 2.0f, 0.05f);
  EXPECT_NEAR(camera.transform().Position().z, 0.0f, 1e-4f);
  // Fast north: the look-ahead is capped.
  for (int i = 0; i < 180; ++i) {
    // Uncapped, the lead would be 20 * 0.5 = 10 units; maxLead limits the vector's length to 3.
    // The three seconds also let the earlier eastward lead fade.
    target.transform().SetPosition(target.transform().Position() + Vec3{0, 0, 20.0f / 60.0f});
    Step();
  }
  EXPECT_NEAR(follow.Lead().Magnitude(), 3.0f, 0.05f);
  EXPECT_GT(camera.transform().Position().z, target.transform().Position().z + 2.9f);
  // Standing still, the camera comes back over the target.
  StepSeconds(4);
  EXPECT_NEAR(camera.transform().Position().x, target.transform().Position().x, 0.01f);
  EXPECT_NEAR(camera.transform().Position().z, target.transform().Position().z, 0.01f);
}

TEST_F(CameraTest, BrainShowsHighestPriorityActiveVirtualCamera) {
  Camera& camera = MakeCamera("cam", {0, 20, 0}, 10);
  auto& brain = camera.gameObject().AddComponent<CameraBrain>();
  brain.blendTime = 0.5f;
  GameObject& player = scene().CreateObject("player");
  GameObject& prey = scene().CreateObject("prey");
  prey.transform().SetPosition({30, 0, 40});

  auto& normal = scene().CreateObject("normal vcam").AddComponent<VirtualCamera>();
  normal.SetFollow(&player.transform());
  GameObject& closeUpObject = scene().CreateObject("attack vcam");
  auto& closeUp = closeUpObject.AddComponent<VirtualCamera>();
  closeUp.priority = 20;
  closeUp.orthographicSize = 4;
  closeUp.followOffset = {0, 10, 0};
  // Switched off before the first step, so its higher priority does not yet count and the normal
  // camera goes live first.
  closeUpObject.SetActive(false);

  Step();
  EXPECT_EQ(brain.ActiveVirtualCamera(), &normal);
  EXPECT_EQ(camera.transform().Position(), Vec3(0, 20, 0)) << "the first pose is a cut";

  closeUp.SetFollow(&prey.transform());
  closeUpObject.SetActive(true);
  Step();
  EXPECT_EQ(brain.ActiveVirtualCamera(), &closeUp);
  EXPECT_TRUE(brain.IsBlending());
  // One frame into a half-second blend the camera must lie strictly between the two poses, neither
  // unmoved nor already there.
  float midX = camera.transform().Position().x;
  EXPECT_GT(midX, 0);
  EXPECT_LT(midX, 30);
  StepSeconds(0.6);
  EXPECT_FALSE(brain.IsBlending());
  // The target at (30, 0, 40) plus the offset (0, 10, 0); 0.6 seconds outlasts the 0.5 second
  // blend.
  EXPECT_EQ(camera.transform().Position(), Vec3(30, 10, 40));
  EXPECT_EQ(camera.orthographicSize, 4);

  closeUpObject.SetActive(false);
  StepSeconds(0.6);
  EXPECT_EQ(brain.ActiveVirtualCamera(), &normal) << "back to the normal view";
  EXPECT_EQ(camera.transform().Position(), Vec3(0, 20, 0));

  // Equal priorities: the one activated last is live.
  closeUp.priority = normal.priority;
  // The close-up's object was switched off above, so Activate has to bring it back as well as make
  // it the latest.
  closeUp.Activate();
  EXPECT_EQ(VirtualCamera::Live(), &closeUp);
  // This camera is already active, yet activating it again must still renew its place in the
  // order.
  normal.Activate();
  EXPECT_EQ(VirtualCamera::Live(), &normal);
}

TEST_F(CameraTest, FollowGivesWayToALiveVirtualCamera) {
  Camera& camera = MakeCamera("cam", {0, 20, 0}, 10);
  // A blend time of 0 makes the switch a cut, so one step is enough to reach the final pose.
  camera.gameObject().AddComponent<CameraBrain>().blendTime = 0;
  auto& follow = camera.gameObject().AddComponent<CameraFollow>();
  follow.smoothTime = 0;
  GameObject& player = scene().CreateObject("player");
  player.transform().SetPosition({5, 0, 5});
  follow.SetFollow(&player.transform());
  Step();
  // A brain with no virtual camera leaves the transform alone, so follow still drives it.
  EXPECT_EQ(camera.transform().Position(), Vec3(5, 20, 5));
  GameObject& v = scene().CreateObject("vcam");
  v.transform().SetPosition({-7, 12, 3});
  v.AddComponent<VirtualCamera>();
  Step();
  EXPECT_EQ(camera.transform().Position(), Vec3(-7, 12, 3)) << "a virtual camera with no target holds its own pose";
}

}  // namespace
}  // namespace tw
