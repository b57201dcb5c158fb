/*
 * Checks how screen indicators are placed, turned, scaled and filled for targets in the world, and
 * then how a manager creates, replaces and reuses them. The fixtures build on one another: the
 * first supplies the stage and a single indicator, the second adds swimmers, and the third adds
 * the manager, which is driven by raising the swimmers' static events by hand. SetTarget places an
 * indicator at once, whereas a target that moves later is followed during Step, and that is where
 * easing shows. World x and z become interface x and y at 48 pixels a unit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "interface/BuildingIndicatorControllerBase.h"
#include "interface/DirectionIndicatorManager.h"
#include "interface/DrowningNPCUIDirectionIndicatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "population/NPCController.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/IndicatorStage.h"

namespace tw {
namespace {

// A top-down camera over the origin (540 x 960 pixels, 48 a unit), the lifeguard at the origin and
// a full-screen interface rectangle centred on its pivot, as the beach has them.
class DirectionIndicators : public testing::GameTest {
 protected:
  void SetUp() override {
    // The indicators become children of this area, so their local positions are measured from the
    // centre of the screen, which is also where the lifeguard stands.
    const testing::IndicatorStage stage = testing::BuildIndicatorStage(scene());
    player = stage.lifeguard;
    area = stage.area;
    areaRect = area->GetComponent<RectTransform>();
    target = &scene().CreateObject("target");
  }

  // An indicator like the beach's: 100 x 100 with a fill.
  template <class T = UIDirectionIndicatorControllerBase>
  T& MakeIndicator() {
    GameObject& o = scene().CreateObject("indicator", area);
    auto& rect = o.AddComponent<RectTransform>();
    rect.sizeDelta = {100, 100};
    GameObject& fill = scene().CreateObject("fill", &o);
    fill.AddComponent<RectTransform>();
    auto& image = fill.AddComponent<Image>();
    image.type = ImageType::Filled;
    auto& indicator = o.AddComponent<T>();
    // The fill image and the offset have to be in place before SetTarget, which does the first
    // placement.
    indicator.fillerImage = &image;
    indicator.onScreenOffset = {0, 60};
    return indicator;
  }
  Vec2 LocalPosition(const UIDirectionIndicatorControllerBase& i) { return i.SelfRectTransform()->LocalPosition(); }
  // Where the indicator's local down points on the screen.
  Vec2 Pointing(const UIDirectionIndicatorControllerBase& i) {
    // Subtracting the screen position of the indicator's origin leaves just the direction of its
    // arrow, wherever the indicator sits. Unrotated, that is straight down.
    const RectTransform& r = *i.SelfRectTransform();
    return (r.LocalToScreenPoint({0, -1}) - r.LocalToScreenPoint({0, 0})).Normalized();
  }

  GameObject* player = nullptr;
  GameObject* area = nullptr;
  RectTransform* areaRect = nullptr;
  GameObject* target = nullptr;
};

TEST_F(DirectionIndicators, OnScreenItSitsOverItsTargetUprightAtItsOffset) {
  auto& indicator = MakeIndicator();
  target->transform().SetPosition({2, 0, 3});  // 96 px right, 144 px up from the centre
  indicator.SetTarget(target);
  EXPECT_FALSE(indicator.IsOffscreen());
  const Vec2 p = LocalPosition(indicator);
  EXPECT_NEAR(p.x, 96, 0.01f);
  EXPECT_NEAR(p.y, 144 + 60, 0.01f) << "the first placement is not eased: the whole offset at once";
  EXPECT_NEAR(Quat::Angle(indicator.transform().LocalRotation(), Quat::Identity()), 0, 0.01f);
  // The distance is in world units from the lifeguard, not in pixels: 2 squared plus 3 squared is
  // 13.
  EXPECT_NEAR(indicator.distanceToTarget, std::sqrt(13.0f), 1e-4f);
}

TEST_F(DirectionIndicators, OffScreenItSitsOnTheEdgeOnTheLineFromTheCentrePointingAtTheTarget) {
  auto& indicator = MakeIndicator();
  // Half the screen is 270 x 480 pixels, which is 5.625 x 10 units, so each of these points lies
  // beyond at least one edge.
  struct Case {
    Vec3 at;
  } cases[] = {{{40, 0, 5}}, {{-30, 0, 12}}, {{3, 0, 60}}, {{6, 0, -15}}, {{-25, 0, -18}}};
  for (const Case& c : cases) {
    target->transform().SetPosition(c.at);
    indicator.SetTarget(target);
    ASSERT_TRUE(indicator.IsOffscreen()) << c.at.x << ", " << c.at.z;
    const Vec2 p = LocalPosition(indicator);
    const Rect r = areaRect->LocalRect();
    const bool onEdge = std::fabs(p.x - r.xMin()) < 0.01f || std::fabs(p.x - r.xMax()) < 0.01f ||
                        std::fabs(p.y - r.yMin()) < 0.01f || std::fabs(p.y - r.yMax()) < 0.01f;
    EXPECT_TRUE(onEdge) << p.x << ", " << p.y;
    // The aimed point (within 20 units below the lifeguard) seen from the screen's centre.
    Vec3 aim = c.at;
    // (-25, 0, -18) is about 30.8 units away and shrinks to about (-16.2, 0, -11.7), while (6, 0,
    // -15) is about 16.2 units away and stays as it is. Points above the lifeguard are not
    // shortened, however far they are.
    if (aim.z < 0 && aim.Magnitude() > 20) aim = aim * (20 / aim.Magnitude());
    const Vec2 towards = Vec2{aim.x, aim.z}.Normalized();
    // The cross product of two unit vectors is the sine of the angle between them, so the
    // tolerance amounts to about 0.06 degrees.
    EXPECT_NEAR(p.Normalized().x * towards.y - p.Normalized().y * towards.x, 0, 1e-3f) << "on the line";
    const Vec2 pointing = Pointing(indicator);
    const Vec2 toTarget = Vec2{c.at.x, c.at.z}.Normalized();
    // The dot product of unit vectors is the cosine of their angle, and 0.999 allows for about 2.6
    // degrees.
    EXPECT_GT(pointing.x * toTarget.x + pointing.y * toTarget.y, 0.999f) << "its arrow points at the target";
  }
}

TEST_F(DirectionIndicators, ATargetOnTheLifeguardHasNoDirectionAndIsPlacedOverIt) {
  auto& indicator = MakeIndicator();
  // Lifeguard and target are the same object, so the difference between them has no length to
  // normalise. The direction must come out as the zero vector, and what remains of the placement
  // is the offset of 60.
  indicator.SetTarget(player);
  EXPECT_EQ(indicator.direction, Vec3{});
  EXPECT_FALSE(indicator.IsOffscreen());
  EXPECT_NEAR(LocalPosition(indicator).y, 60, 0.01f);
}

TEST_F(DirectionIndicators, ASwitchOffScreenStartsBothEasingsWhileTheFirstPlacementIsNotEased) {
  auto& indicator = MakeIndicator();
  target->transform().SetPosition({1, 0, 1});
  indicator.SetTarget(target);
  // A first placement counts as an easing that has already run its full time, which is why nothing
  // moves gradually afterwards.
  EXPECT_EQ(indicator.rotationTimeCurrent, indicator.rotationTime);
  Step(3);
  // Moved without another SetTarget, so the change is noticed during the step and treated as a
  // switch from on screen to off screen.
  target->transform().SetPosition({40, 0, 1});
  Step();
  ASSERT_TRUE(indicator.IsOffscreen());
  EXPECT_LT(indicator.rotationTimeCurrent, 0.001f) << "restarted at the switch";
  EXPECT_LT(indicator.offsetTimeCurrent, 0.001f);
  // A turn of 90 degrees about z takes local down to the right, which is the final rotation for a
  // target on that side.
  EXPECT_GT(Quat::Angle(indicator.transform().LocalRotation(), Quat::AngleAxis(90, {0, 0, 1})), 1.0f)
      << "not yet turned all the way";
  StepSeconds(0.6);
  const Vec2 pointing = Pointing(indicator);
  EXPECT_GT(pointing.x, 0.99f) << "after its easing time it points at the target";

  // Set straight at an off-screen target, it points there at once.
  auto& fresh = MakeIndicator();
  fresh.SetTarget(target);
  EXPECT_TRUE(fresh.IsOffscreen());
  EXPECT_GT(Pointing(fresh).x, 0.99f);
}

TEST_F(DirectionIndicators, ItIsFullSizeNearAndHalfSizeAtTheFarEndOfItsRange) {
  auto& indicator = MakeIndicator();
  // Between 10 and 60 units the size falls in a straight line from 1 to 0.5: at 35 it is 1 - 0.5 *
  // 25 / 50 = 0.75. Nearer or farther targets keep the size at the closer end of that range.
  struct Case {
    float z, scale;
  } cases[] = {{5, 1}, {10, 1}, {35, 0.75f}, {60, 0.5f}, {200, 0.5f}};
  for (const Case& c : cases) {
    target->transform().SetPosition({0, 0, c.z});
    indicator.SetTarget(target);
    EXPECT_NEAR(indicator.transform().LocalScale().x, c.scale, 1e-4f) << "at " << c.z;
  }
  // A range of 0 takes the far size beyond the near distance instead of dividing by zero.
  indicator.maxDistanceToScale = 0;
  target->transform().SetPosition({0, 0, 30});
  indicator.SetTarget(target);
  EXPECT_NEAR(indicator.transform().LocalScale().x, 0.5f, 1e-5f);
}

class DrowningIndicators : public DirectionIndicators {
 protected:
  NPCController& MakeSwimmer(float drowningTime) {
    GameObject& o = scene().CreateObject("swimmer");
    // On screen, 144 pixels right and 192 up from the centre, and 5 units from the lifeguard.
    o.transform().SetPosition({3, 0, 4});
    // Each swimmer gets a parameter object of its own, so setting one drowning time leaves other
    // swimmers alone.
    auto data = std::make_shared<NPCParameters_Data>();
    data->drowningTime = drowningTime;
    auto& npc = o.AddComponent<NPCController>();
    npc.npcData = data;
    npc.SetEnabled(false);  // its fields are set by hand here
    return npc;
  }
};

TEST_F(DrowningIndicators, TheFillFollowsTheDrowningTimeOrTheSharksTimer) {
  auto& indicator = MakeIndicator<DrowningNPCUIDirectionIndicatorController>();
  NPCController& npc = MakeSwimmer(30);
  indicator.SetTarget(&npc.gameObject());
  EXPECT_EQ(indicator.TargetNPC(), &npc);
  // The fill is the elapsed share of the drowning time, so 15 of 30 seconds gives 0.5. It reaches
  // the image during the step.
  struct Case {
    float elapsed, fill;
  } cases[] = {{0, 0}, {15, 0.5f}, {30, 1}};
  for (const Case& c : cases) {
    npc.elapsedTimeSinceDrowningStart = c.elapsed;
    Step();
    EXPECT_NEAR(indicator.fillerImage->FillAmount(), c.fill, 1e-4f) << c.elapsed;
  }
  // The elapsed drowning time is still 30 and would give a full indicator. The expected 2 / 8 =
  // 0.25 therefore shows that the shark's timer takes precedence once the swimmer is attacked.
  npc.SetAttackedByShark(true);
  npc.SetTimeBeforeSharkEat(8);
  npc.beforeEatTimer = 2;
  Step();
  EXPECT_NEAR(indicator.fillerImage->FillAmount(), 0.25f, 1e-4f) << "the shark's timer";
}

TEST_F(DrowningIndicators, ADrowningTimeOfZeroReadsAsTimeUpNotAsADivisionByZero) {
  auto& indicator = MakeIndicator<DrowningNPCUIDirectionIndicatorController>();
  NPCController& npc = MakeSwimmer(0);
  indicator.SetTarget(&npc.gameObject());
  EXPECT_EQ(indicator.GetFillAmount(), 1);
  npc.SetAttackedByShark(true);
  npc.SetTimeBeforeSharkEat(0);
  EXPECT_EQ(indicator.GetFillAmount(), 1);
}

// The manager with simple templates, driven by the swimmers' events.
class IndicatorManager : public DrowningIndicators {
 protected:
  void SetUp() override {
    DrowningIndicators::SetUp();
    // The three templates differ in nothing but their name, which is how the tests tell which one
    // the manager picked.
    auto make = [](const char* name) {
      return ObjectTemplate{name, [](GameObject& o) {
                              o.AddComponent<RectTransform>().sizeDelta = {100, 100};
                              o.AddComponent<DrowningNPCUIDirectionIndicatorController>();
                            }};
    };
    manager = &area->AddComponent<DirectionIndicatorManager>();
    manager->drowningNPCDirectionIndicatorPrefab = make("Drowning");
    manager->drownedNPCDirectionIndicatorPrefab = make("Drowned");
    manager->sharkDirectionIndicatorPrefab = make("Shark");
    Step();
  }
  std::string TemplateOf(const NPCController& npc) {
    // The result is the object's name, made of the template's name and a running number, or an
    // empty string if the swimmer has no indicator.
    UIDirectionIndicatorControllerBase* i = manager->FindIndicator(&npc);
    return i ? i->gameObject().Name() : "";
  }
  DirectionIndicatorManager* manager = nullptr;
};

TEST_F(IndicatorManager, EachStateGetsItsIndicatorOneANpcAndAnyOtherStateRemovesIt) {
  NPCController& npc = MakeSwimmer(30);
  NPCController::OnAnyNPCStateChanged.Raise(&npc, NPCState::Drowning);
  // The number at the end goes up with each indicator shown, and removing one does not change it.
  // The four showings in this test take 0 to 3, which leaves NPCIndicatorId at 4.
  EXPECT_EQ(TemplateOf(npc), "Drowning0");
  NPCController::OnAnyNPCStateChanged.Raise(&npc, NPCState::Drowned);
  EXPECT_EQ(TemplateOf(npc), "Drowned1");
  EXPECT_EQ(manager->indicatorsList.size(), 1u) << "adding replaces";
  // The state raised next is Drowning, as at the beginning, so it is this flag that selects the
  // shark's template.
  npc.SetAttackedByShark(true);
  NPCController::OnAnyNPCStateChanged.Raise(&npc, NPCState::Drowning);
  EXPECT_EQ(TemplateOf(npc), "Shark2");
  NPCController::OnAnyNPCStateChanged.Raise(&npc, NPCState::Idle);
  EXPECT_EQ(manager->FindIndicator(&npc), nullptr);
  EXPECT_TRUE(manager->indicatorsList.empty());

  // Shown once more so that the second way of removing it, the event for the end of the drowning,
  // has something to remove.
  NPCController::OnAnyNPCStateChanged.Raise(&npc, NPCState::Drowned);
  ASSERT_NE(manager->FindIndicator(&npc), nullptr);
  NPCController::OnAnyNPCDrowningStopped.Raise(&npc);
  EXPECT_EQ(manager->FindIndicator(&npc), nullptr) << "the end of the drowning removes it";
  EXPECT_EQ(manager->NPCIndicatorId, 4);
}

TEST_F(IndicatorManager, ARemovedIndicatorIsReusedForTheNextSwimmerWithoutMakingAnObject) {
  NPCController& first = MakeSwimmer(30);
  NPCController& second = MakeSwimmer(30);
  NPCController::OnAnyNPCStateChanged.Raise(&first, NPCState::Drowning);
  UIDirectionIndicatorControllerBase* made = manager->FindIndicator(&first);
  ASSERT_NE(made, nullptr);
  NPCController::OnAnyNPCStateChanged.Raise(&first, NPCState::Idle);
  EXPECT_FALSE(made->gameObject().ActiveSelf()) << "switched off, not destroyed";
  // Both swimmers exist by now, so the object count can change only if showing the next indicator
  // creates one.
  const size_t objects = scene().Objects().size();
  NPCController::OnAnyNPCStateChanged.Raise(&second, NPCState::Drowning);
  EXPECT_EQ(manager->FindIndicator(&second), made);
  EXPECT_TRUE(made->gameObject().ActiveSelf());
  EXPECT_EQ(scene().Objects().size(), objects);
  // A reused indicator must be given the new swimmer as its target, or it would go on following
  // the first.
  EXPECT_EQ(made->GetTarget(), &second.gameObject());
}

TEST_F(IndicatorManager, TheBuildingIndicatorShowsOnlyWhileItsTargetIsOffScreenAndIsKeptWhenHidden) {
  manager->buildingDirectionIndicatorPrefab = {"Building", [](GameObject& o) {
                                                 o.AddComponent<RectTransform>().sizeDelta = {100, 100};
                                                 o.AddComponent<BuildingIndicatorControllerBase>();
                                               }};
  // 40 units to the right is far beyond the 5.625 units that fit between the centre and the side
  // of the screen.
  target->transform().SetPosition({40, 0, 0});
  manager->ShowBuildingIndicator(target);
  BuildingIndicatorControllerBase* shown = manager->buildingDirectionIndicatorInstance.Get();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->gameObject().ActiveSelf());
  EXPECT_EQ(shown->GetFillAmount(), 1);
  // The same target is now on screen. Showing it again has to switch the indicator off, although
  // the call itself asks to show it.
  target->transform().SetPosition({1, 0, 1});
  manager->ShowBuildingIndicator(target);
  EXPECT_FALSE(shown->gameObject().ActiveSelf()) << "on screen the building needs no indicator";
  // Hiding takes the indicator out of the list but leaves the instance in the manager, which is
  // what the next showing picks up.
  manager->HideBuildingIndicator();
  EXPECT_TRUE(manager->indicatorsList.empty());
  target->transform().SetPosition({0, 0, 50});
  manager->ShowBuildingIndicator(target);
  EXPECT_EQ(manager->buildingDirectionIndicatorInstance.Get(), shown) << "the one instance is reused";
  EXPECT_TRUE(shown->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace tw
