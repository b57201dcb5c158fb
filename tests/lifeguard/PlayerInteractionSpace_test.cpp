/*
 * Moves a lifeguard in and out of a trigger area and checks which start, interacting and end
 * events come out, and how the bars, fill image and marker clips react. MakeSpace builds an area
 * and routes its events into a shared list; At places the lifeguard, runs one physics step and
 * returns what that step added. Whether the stick is in use decides if a stay counts as
 * interacting, so the tests press, lift or disable the input between calls to At. The final test
 * covers the interaction collider and its fill image without a lifeguard.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "lifeguard/PlayerInteractionCollider.h"
#include "lifeguard/PlayerInteractionSpace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/lifeguard/LifeguardFixture.h"

namespace tw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A building site's area (a 4 x 4 trigger at x = 10) and the lifeguard's interaction collider on a
// child of the lifeguard, with its fill image.
class InteractionSpaceTest : public LifeguardTest {
 protected:
  InteractionSpaceTest() {
    scene().Assemble([&] {
      GameObject& hand = scene().CreateObject("Hand", lifeguard);
      hand.SetLayer(Layers::PlayerInteractionCollider);
      hand.AddComponent<SphereCollider>(0.5f);
      fill = &scene().CreateObject("Fill", lifeguard).AddComponent<Image>();
      // Already of the Filled type, so the collider has no type to correct and logs no error about
      // it.
      fill->type = ImageType::Filled;
      hand.AddComponent<PlayerInteractionCollider>().filledImage = fill;
    });
    space = &MakeSpace("Site", true);
  }

  // Builds an area at x = 10 and subscribes to its three events. The bar and marker fields are
  // overwritten here, so they refer to the area made last.
  PlayerInteractionSpace& MakeSpace(const std::string& name, bool trigger) {
    PlayerInteractionSpace* made = nullptr;
    scene().Assemble([&] {
      GameObject& site = scene().CreateObject(name);
      site.transform().SetPosition({10, 0, 0});
      site.AddComponent<BoxCollider>(Vec3{4, 2, 4}).isTrigger = trigger;
      bar = &scene().CreateObject("Bar", &site).AddComponent<RectTransform>();
      // A width other than 1 lets a test tell the remembered full width from a default scale.
      bar->transform().SetLocalScale({2.5f, 1, 1});
      marker = &scene().CreateObject("Marker", &site).AddComponent<LegacyAnimation>();
      // With automatic play off, a clip found playing was started by the area itself.
      marker->playAutomatically = false;
      marker->AddClip({PlayerInteractionSpace::kStartClip, 0.5f});
      marker->AddClip({PlayerInteractionSpace::kEndClip, 0.5f});
      made = &site.AddComponent<PlayerInteractionSpace>();
      made->fillProgressTrans = bar;
      made->anim = {Ref<LegacyAnimation>(marker)};
    });
    // The name is captured by copy because the handlers outlive the reference passed in.
    subs += made->OnSpaceStartInteract.Subscribe([this, name] { events.push_back(name + " start"); });
    subs += made->OnSpaceInteracting.Subscribe([this, name] { events.push_back(name + " interacting"); });
    subs += made->OnSpaceEndInteract.Subscribe([this, name] { events.push_back(name + " end"); });
    return *made;
  }

  // Places the lifeguard at x for one physics step; returns the events raised.
  std::vector<std::string> At(float x) {
    events.clear();
    lifeguard->transform().SetPosition({x, 1, 0});
    StepPhysics();
    return events;
  }
  // Presses without dragging: the stick counts as in use, yet the lifeguard gets no push. The step
  // lets the press be seen before the next At.
  void FingerDown() {
    Input::Get().SetPointer(true, {100, 100});
    StepPhysics();
  }

  PlayerInteractionSpace* space = nullptr;
  Image* fill = nullptr;
  RectTransform* bar = nullptr;
  LegacyAnimation* marker = nullptr;
  std::vector<std::string> events;
  // Declared after events and so destroyed before it, as the handlers write to that list.
  Subscriptions subs;
};

// The box spans x = 8 to 12 and the hand has a radius of 0.5, so 9, 10 and 11 touch it while 5 and
// 15 do not.
TEST_F(InteractionSpaceTest, WalkingThroughWithTheFingerDownNeverInteracts) {
  FingerDown();
  EXPECT_THAT(At(5), IsEmpty());
  EXPECT_THAT(At(9), ElementsAre("Site start"));
  EXPECT_THAT(At(10), IsEmpty());
  EXPECT_THAT(At(11), IsEmpty());
  EXPECT_THAT(At(15), ElementsAre("Site end"));
  EXPECT_FALSE(space->WasFilledImageActivated());
}

TEST_F(InteractionSpaceTest, LiftingTheFingerInsideInteractsFromTheNextStep) {
  FingerDown();
  EXPECT_THAT(At(10), ElementsAre("Site start"));
  EXPECT_THAT(At(10), IsEmpty());
  Lift();
  EXPECT_THAT(At(10), IsEmpty());  // this frame's step comes before the lift is read
  EXPECT_THAT(At(10), ElementsAre("Site interacting"));
  EXPECT_TRUE(space->WasFilledImageActivated());
  EXPECT_THAT(At(10), ElementsAre("Site interacting"));
  EXPECT_THAT(At(20), ElementsAre("Site end"));
  EXPECT_FALSE(space->WasFilledImageActivated());
}

TEST_F(InteractionSpaceTest, ControlsTakenAwayCountAsStandingStill) {
  FingerDown();
  At(10);
  // Disabling takes effect on the very next step, unlike a lift, which needs one step to be read.
  input->SetEnabled(false);  // a sequence has the controls; the finger is still down
  EXPECT_THAT(At(10), ElementsAre("Site interacting"));
  input->SetEnabled(true);
  EXPECT_THAT(At(10), IsEmpty());
}

TEST_F(InteractionSpaceTest, OnlyTheInteractionLayerCounts) {
  GameObject& stranger = scene().CreateObject("Stranger");
  stranger.AddComponent<SphereCollider>(0.5f);
  // Parks the lifeguard's own hand away from the area, so the events can come only from the
  // stranger.
  lifeguard->transform().SetPosition({30, 1, 0});
  for (int layer : {Layers::Default, Layers::Player, Layers::PlayerInteractionCollider}) {
    stranger.SetLayer(layer);
    events.clear();
    stranger.transform().SetPosition({10, 1, 0});
    // No finger is down, so the first step raises the start and the second the interacting event.
    StepPhysics(2);
    stranger.transform().SetPosition({30, 1, 30});
    StepPhysics();
    if (layer == Layers::PlayerInteractionCollider) {
      EXPECT_THAT(events, ElementsAre("Site start", "Site interacting", "Site end"));
    } else {
      EXPECT_THAT(events, IsEmpty()) << layer;
    }
  }
}

TEST_F(InteractionSpaceTest, EnterAndExitResetTheBarsAndPlayTheMarker) {
  // The area keeps the bar's original width of 2.5 as its finish value and then shrinks the bar to
  // 0, so the order of those two steps matters.
  EXPECT_FLOAT_EQ(space->FillProgressTransFinishScaleX(), 2.5f);
  EXPECT_FLOAT_EQ(bar->transform().LocalScale().x, 0);
  EXPECT_FLOAT_EQ(space->InteractionTime(), 1.5f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);

  // Values other than zero make the reset on entry visible, since both bars began at 0.
  fill->SetFillAmount(0.7f);
  bar->transform().SetLocalScale({1.8f, 1, 1});
  FingerDown();
  At(10);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  EXPECT_FLOAT_EQ(bar->transform().LocalScale().x, 0);
  EXPECT_TRUE(marker->IsPlaying(PlayerInteractionSpace::kStartClip));

  fill->SetFillAmount(0.4f);
  At(20);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0);
  EXPECT_TRUE(marker->IsPlaying(PlayerInteractionSpace::kEndClip));
  EXPECT_FALSE(marker->IsPlaying(PlayerInteractionSpace::kStartClip));
}

TEST_F(InteractionSpaceTest, ASolidAreaColliderIsLoggedOnceAndMadeATrigger) {
  // Both areas stand at x = 10, so the first one would add its own events if left active.
  space->gameObject().SetActive(false);
  PlayerInteractionSpace& solid = MakeSpace("Shed", false);
  EXPECT_EQ(log().Count("Collider not trigger, setted to trigger. Object name: Shed"), 1);
  EXPECT_TRUE(solid.gameObject().GetComponent<BoxCollider>()->isTrigger);
  // The lifeguard's collider is solid too, so only the fix makes the contact.
  EXPECT_THAT(At(10), ElementsAre("Shed start"));
  // Leaving and entering again must not repeat the log line.
  At(20);
  At(10);
  EXPECT_EQ(log().Count("Collider not trigger, setted to trigger. Object name: Shed"), 1);
}

TEST_F(InteractionSpaceTest, WithNoInteractionDelayLeavingClearsTheFillToZero) {
  space->gameObject().SetActive(false);
  // Replaced before the new area is built, so that area reports a delay of 0.
  if (auto settings = FromJsonText<SettingsScriptable>(R"({"delayBeforeInteracting": 0})"))
    Resources::Get().Provide(StaticScriptableGetter::kSettingsName, *settings);
  PlayerInteractionSpace& instant = MakeSpace("Kiosk", true);
  ASSERT_EQ(instant.InteractionTime(), 0);
  EXPECT_THAT(At(10), ElementsAre("Kiosk start"));
  EXPECT_THAT(At(10), ElementsAre("Kiosk interacting"));
  fill->SetFillAmount(0.6f);
  EXPECT_THAT(At(20), ElementsAre("Kiosk end"));
  EXPECT_EQ(fill->FillAmount(), 0);  // 0 / 0 would leave it NaN
}

// Uses the plain GameTest because the hand in InteractionSpaceTest would already be the instance.
class InteractionColliderTest : public GameTest {};

TEST_F(InteractionColliderTest, TheFillImageIsMadeFilledAndTheFirstOneIsTheInstance) {
  Image* image = nullptr;
  PlayerInteractionCollider* first = nullptr;
  scene().Assemble([&] {
    GameObject& hand = scene().CreateObject("Hand");
    image = &scene().CreateObject("Fill", &hand).AddComponent<Image>();
    // The image keeps its default type here, which is what provokes the error and the correction
    // checked below.
    first = &hand.AddComponent<PlayerInteractionCollider>();
    first->filledImage = image;
  });
  EXPECT_TRUE(log().Contains("Image has no Filled type, setted to Type.Filled", LogLevel::Error));
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0);
  EXPECT_EQ(PlayerInteractionCollider::Instance(), first);

  // A later collider, even one with no image, must not take over from the first.
  scene().CreateObject("Other").AddComponent<PlayerInteractionCollider>();
  EXPECT_EQ(PlayerInteractionCollider::Instance(), first);
  first->FilledImageValue(0.25f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
  first->FilledImageSetActive(false);
  EXPECT_FALSE(image->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace tw::testing
