#include <gtest/gtest.h>

#include <vector>

#include "core/CameraUtilities.h"
#include "interface/DirectionIndicatorManager.h"
#include "interface/UIDirectionIndicatorControllerBase.h"
#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/RectTransform.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

// On the shipped beach, with the schedulers held so only the swimmer chosen here drowns.
class DrowningIndicator : public testing::BeachFixture {
 protected:
  void SetUp() override {
    LoadBeach();
    Step();
    NPCManager::Instance()->randomNPCCanDrown = false;
    NPCManager::Instance()->newRandomNPCCanDrown = false;
    lifeguard = scene().FindWithTag("Player");
    ASSERT_NE(lifeguard, nullptr);
    input = lifeguard->GetComponent<PlayerUserInputController>();
    manager = DirectionIndicatorManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  // A holiday-maker swimming out of the camera's view.
  NPCController* SwimmerOffScreen() {
    std::vector<NPCController*> npcs;
    NPCController* found = nullptr;
    StepUntil(
        [&] {
          npcs.clear();
          scene().FindObjectsOfType(npcs);
          for (NPCController* n : npcs)
            if (!n->onGround && CameraUtilities::IsTransformOffscreen(*Camera::Main(), n->transform())) found = n;
          return found != nullptr;
        },
        120);
    return found;
  }
  // One frame of the stick held towards a world point.
  void SteerTowards(Vec3 world) {
    const Vec2 start{270, 300};
    Vec3 d = world - lifeguard->transform().Position();
    const Vec2 dir = Vec2{d.x, d.z}.Normalized();
    if (!Input::Get().PointerPressed()) {
      Input::Get().SetPointer(true, start);
      Step();
    }
    Input::Get().SetPointer(true, start + dir * (input->maxTouchDistance * 2));
    Step();
  }
  Vec2 ScreenOf(const UIDirectionIndicatorControllerBase& i) {
    return i.SelfRectTransform()->LocalToScreenPoint({0, 0});
  }
  Vec2 ScreenOf(const GameObject& o) {
    const Vec3 s = Camera::Main()->WorldToScreenPoint(o.transform().Position());
    return {s.x, s.y};
  }

  GameObject* lifeguard = nullptr;
  PlayerUserInputController* input = nullptr;
  DirectionIndicatorManager* manager = nullptr;
};

TEST_F(DrowningIndicator, AnArrowOnTheEdgeLeadsTheLifeguardToTheSwimmerAndSitsOverItOnceInView) {
  NPCController* swimmer = SwimmerOffScreen();
  ASSERT_NE(swimmer, nullptr) << "somebody went swimming";
  swimmer->StartDrowning(NPCController::DrowingSource::Default);
  Step(2);
  UIDirectionIndicatorControllerBase* indicator = manager->FindIndicator(swimmer);
  ASSERT_NE(indicator, nullptr);
  ASSERT_TRUE(indicator->gameObject().ActiveInHierarchy());
  EXPECT_TRUE(indicator->IsOffscreen());

  // On the edge of the indicators' area, inside the screen, its arrow pointing at the swimmer.
  const RectTransform* areaRect = indicator->SelfRectTransform()->ParentRect();
  const Rect edge = areaRect->ScreenRect();
  const Vec2 at = ScreenOf(*indicator);
  const bool onEdge = std::fabs(at.x - edge.xMin()) < 0.5f || std::fabs(at.x - edge.xMax()) < 0.5f ||
                      std::fabs(at.y - edge.yMin()) < 0.5f || std::fabs(at.y - edge.yMax()) < 0.5f;
  EXPECT_TRUE(onEdge) << at.x << ", " << at.y;
  EXPECT_TRUE(at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960);
  StepSeconds(0.6);  // let the turn settle
  const RectTransform& self = *indicator->SelfRectTransform();
  const Vec2 pointing = (self.LocalToScreenPoint({0, -1}) - self.LocalToScreenPoint({0, 0})).Normalized();
  const Vec2 toSwimmer = (ScreenOf(swimmer->gameObject()) - ScreenOf(*indicator)).Normalized();
  EXPECT_GT(pointing.x * toSwimmer.x + pointing.y * toSwimmer.y, 0.95f) << "the arrow points at the swimmer";

  // Swim to it: once it is in view the indicator sits over it.
  ASSERT_TRUE(StepUntil(
      [&] {
        SteerTowards(swimmer->transform().Position());
        return Vec3::Distance(lifeguard->transform().Position(), swimmer->transform().Position()) < 5;
      },
      40));
  Step(40);  // the easing of the switch on screen
  EXPECT_FALSE(indicator->IsOffscreen());
  const Vec2 over = ScreenOf(*indicator), swimmerOnScreen = ScreenOf(swimmer->gameObject());
  EXPECT_NEAR(over.x, swimmerOnScreen.x, 4.0f);
  EXPECT_GT(over.y, swimmerOnScreen.y) << "just above the swimmer";
  EXPECT_LT(over.y - swimmerOnScreen.y, 150.0f);
}

}  // namespace
}  // namespace tw
