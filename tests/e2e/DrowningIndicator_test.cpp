#include <gtest/gtest.h>

#include <cmath>

#include "core/CameraUtilities.h"
#include "interface/InterfaceSafeArea.h"
#include "interface/DirectionIndicatorManager.h"
#include "interface/DrownedCountUIController.h"
#include "interface/UIDirectionIndicatorControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "population/NPCController.h"
#include "rescue/DrownedStackController.h"
#include "tests/e2e/RescueFixture.h"

namespace tw {
namespace {

// On the shipped beach with the schedulers held, so only the swimmer chosen here drowns.
class DrowningIndicator : public testing::RescueFixture {
 protected:
  void SetUp() override {
    LoadQuietBeach();
    manager = DirectionIndicatorManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  Vec2 ScreenOf(const UIDirectionIndicatorControllerBase& i) {
    return i.SelfRectTransform()->LocalToScreenPoint({0, 0});
  }
  Vec2 ScreenOf(const GameObject& o) {
    const Vec3 s = Camera::Main()->WorldToScreenPoint(o.transform().Position());
    return {s.x, s.y};
  }
  float DistanceTo(const NPCController& npc) {
    return Vec2::Distance(lifeguard->transform().Position().XZ(), npc.transform().Position().XZ());
  }

  DirectionIndicatorManager* manager = nullptr;
};

TEST_F(DrowningIndicator, AnArrowOnTheEdgeLeadsTheLifeguardToTheSwimmerSitsOverItInViewAndGoesWhenItIsTaken) {
  NPCController* swimmer = WaitForSwimmer();
  ASSERT_NE(swimmer, nullptr) << "somebody went swimming";
  ASSERT_TRUE(CameraUtilities::IsTransformOffscreen(*Camera::Main(), swimmer->transform()));
  swimmer->StartDrowning(NPCController::DrowingSource::Default);
  Step(2);
  UIDirectionIndicatorControllerBase* indicator = manager->FindIndicator(swimmer);
  ASSERT_NE(indicator, nullptr);
  ASSERT_TRUE(indicator->gameObject().ActiveInHierarchy());
  EXPECT_TRUE(indicator->IsOffscreen());

  // On the edge of the indicators' area (or held just inside the safe area, clear of the panels),
  // inside the screen, its arrow pointing at the swimmer.
  const Rect edge = indicator->SelfRectTransform()->ParentRect()->ScreenRect();
  const Rect safe = InterfaceSafeArea::Instance()->ScreenArea();
  const Vec2 at = ScreenOf(*indicator);
  Vec2 corners[4];
  indicator->SelfRectTransform()->GetScreenCorners(corners);
  const float half = (corners[3] - corners[0]).Magnitude() * 0.5f;  // the badge's side, as turned
  const bool onEdge = std::fabs(at.x - edge.xMin()) < 0.5f || std::fabs(at.x - edge.xMax()) < 0.5f ||
                      std::fabs(at.y - edge.yMin()) < half + 1 || std::fabs(at.y - edge.yMax()) < half + 1;
  EXPECT_TRUE(onEdge) << at.x << ", " << at.y;
  EXPECT_TRUE(at.y - half >= safe.yMin() - 1 && at.y + half <= safe.yMax() + 1) << at.y;
  EXPECT_TRUE(at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960);
  StepSeconds(0.6);  // let the turn settle
  const RectTransform& self = *indicator->SelfRectTransform();
  const Vec2 pointing = (self.LocalToScreenPoint({0, -1}) - self.LocalToScreenPoint({0, 0})).Normalized();
  const Vec2 toSwimmer = (ScreenOf(swimmer->gameObject()) - ScreenOf(*indicator)).Normalized();
  EXPECT_GT(pointing.x * toSwimmer.x + pointing.y * toSwimmer.y, 0.95f) << "the arrow points at the swimmer";

  // Swim towards it and stop short: in view, the indicator sits just above it.
  ASSERT_TRUE(
      SteerUntil([&] { return swimmer->transform().Position(); }, [&] { return DistanceTo(*swimmer) < 7; }, 40));
  LetGo();
  StepSeconds(1.0);  // the lifeguard glides to a halt and the switch's easing ends
  ASSERT_EQ(manager->FindIndicator(swimmer), indicator);
  EXPECT_FALSE(indicator->IsOffscreen());
  const Vec2 over = ScreenOf(*indicator), swimmerOnScreen = ScreenOf(swimmer->gameObject());
  EXPECT_NEAR(over.x, swimmerOnScreen.x, 4.0f);
  EXPECT_GT(over.y, swimmerOnScreen.y) << "just above the swimmer";
  EXPECT_LT(over.y - swimmerOnScreen.y, 160.0f);

  // Taken into the chain, it needs no indicator any more.
  ASSERT_TRUE(SteerUntil([&] { return swimmer->transform().Position(); },
                         [&] { return DrownedStackController::Count() == 1; }, 10));
  Step();
  EXPECT_EQ(manager->FindIndicator(swimmer), nullptr);
  EXPECT_FALSE(indicator->gameObject().ActiveSelf());
  // The carried count shows the one in the chain.
  const DrownedCountUIController* count = scene().FindObjectOfType<DrownedCountUIController>();
  ASSERT_NE(count, nullptr);
  ASSERT_TRUE(count->content);
  EXPECT_TRUE(count->content->ActiveSelf());
  EXPECT_NE(count->text->Text().find("1/"), std::string::npos) << count->text->Text();
}

}  // namespace
}  // namespace tw
