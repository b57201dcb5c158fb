/*
 * Checks which parts of a shark indicator are shown for a victim on or off the screen, before and
 * after its attack time is up. The tests place the victim and set its timer by hand, then call
 * SetTarget, which decides the placement at once, so both values must be set before that call. A
 * further frame must leave the result as it was. The same indicator serves all rows of the table,
 * so each row also tests the change from the one before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "population/NPCController.h"
#include "population/NPCParameters_Data.h"
#include "sharks/SharkIndicatorControllerBase.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/IndicatorStage.h"

namespace tw {
namespace {

// A top-down camera over the lifeguard at the origin (10 units to the top edge), a full-screen
// interface rectangle, and a shark's victim with its indicator: an on-screen bubble, an off-screen
// pointer and the second pointer of a seized victim.
class SharkIndicator : public testing::GameTest {
 protected:
  void SetUp() override {
    GameObject& area = *testing::BuildIndicatorStage(scene()).area;

    GameObject& swimmer = scene().CreateObject("swimmer");
    // The data is shared: the fixture keeps one owner and the controller gets another, while this
    // reference is used only to fill it in.
    auto& data = *(npcData = std::make_shared<NPCParameters_Data>());
    data.drowningTime = 30;
    npc = &swimmer.AddComponent<NPCController>();
    npc->npcData = npcData;
    // Disabled, so no frame moves the timer on while a test compares it with the limit.
    npc->SetEnabled(false);  // its fields are set by hand here
    npc->SetAttackedByShark(true);
    npc->SetTimeBeforeSharkEat(10);

    GameObject& o = scene().CreateObject("indicator", &area);
    o.AddComponent<RectTransform>().sizeDelta = {100, 100};
    offscreen = &Part(o, "offscreen");
    // Sits below the off-screen pointer, while the second filler sits directly below the
    // indicator. The two have different parents, so their rotations have to be compared in world
    // space.
    GameObject& fill = Part(*offscreen, "fill");
    auto& filler = fill.AddComponent<Image>();
    filler.type = ImageType::Filled;
    seizedPointer = &Part(o, "seizedPointer");
    seizedFiller = &Part(o, "seizedFiller");
    onScreen = &Part(o, "onScreen");
    // The references below are filled in after the component is added but before the first Step,
    // so its first frame already finds them.
    indicator = &o.AddComponent<SharkIndicatorControllerBase>();
    indicator->fillerImage = &filler;
    indicator->offscreenObjs = {offscreen};
    indicator->inScreenObj = {onScreen};
    indicator->secondOffscreenPointer = seizedPointer;
    // Kept apart from the off-screen list because it appears only for a seized victim, together
    // with the second pointer.
    indicator->secondOffscreenFiller = seizedFiller;
    indicator->helpBack = &onScreen->AddComponent<Image>();
    indicator->helpBackWhite = "white";
    indicator->helpBackRed = "red";
    indicator->text = &Part(*onScreen, "text").AddComponent<Label>();
    Step();
  }
  // Gives each part the rectangle an interface element needs, and makes it a child of the given
  // parent so that it moves and turns along.
  GameObject& Part(GameObject& parent, const char* name) {
    GameObject& o = scene().CreateObject(name, &parent);
    o.AddComponent<RectTransform>();
    return o;
  }

  std::shared_ptr<NPCParameters_Data> npcData;
  NPCController* npc = nullptr;
  SharkIndicatorControllerBase* indicator = nullptr;
  GameObject* offscreen = nullptr;
  GameObject* seizedPointer = nullptr;
  GameObject* seizedFiller = nullptr;
  GameObject* onScreen = nullptr;
};

TEST_F(SharkIndicator, ShowsTheBubbleOnScreenThePointerOffScreenAndTurnsAtTheMomentTheAttackTimeIsUp) {
  const Color grey{70 / 255.0f, 70 / 255.0f, 70 / 255.0f, 1};
  // The limit is 10: a timer of 9.9 still counts as circling and exactly 10 as seized. At z = 3
  // the victim is inside the view, which ends 10 units up; at z = 60 it is far outside. The last
  // row sets the timer back to 0 and expects the seized look to be gone.
  struct Case {
    const char* what;
    Vec3 at;
    float timer;
    bool bubble, pointer, second;
    const char* picture;  // on screen only
    Color text;
  } cases[] = {
      {"circling, on screen", {2, 0, 3}, 9.9f, true, false, false, "white", grey},
      {"seized, on screen", {2, 0, 3}, 10, true, false, false, "red", Color::White()},
      {"circling, off screen", {3, 0, 60}, 9.9f, false, true, false, nullptr, {}},
      {"seized, off screen", {3, 0, 60}, 10, false, false, true, nullptr, {}},
      {"let go again, on screen", {-2, 0, 2}, 0, true, false, false, "white", grey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    npc->transform().SetPosition(c.at);
    npc->beforeEatTimer = c.timer;
    indicator->SetTarget(&npc->gameObject());
    ASSERT_EQ(indicator->IsOffscreen(), !c.bubble);
    EXPECT_EQ(onScreen->ActiveSelf(), c.bubble);
    EXPECT_EQ(offscreen->ActiveSelf(), c.pointer);
    EXPECT_EQ(seizedPointer->ActiveSelf(), c.second);
    EXPECT_EQ(seizedFiller->ActiveSelf(), c.second);
    // Off-screen rows carry no picture, and their text colour is an unused filler value.
    if (c.picture) {
      EXPECT_EQ(indicator->helpBack->sprite, c.picture);
      EXPECT_EQ(indicator->text->color, c.text);
    }
    // The frame after keeps what the placement decided.
    Step();
    EXPECT_EQ(onScreen->ActiveSelf(), c.bubble);
    EXPECT_EQ(seizedPointer->ActiveSelf(), c.second);
  }
}

TEST_F(SharkIndicator, TheSecondFillerStandsAsTheFirstOneDoesWhileThePointerTurns) {
  // Far out to the side, so the pointer has to turn well away from upright. The timer is at its
  // limit of 10, which brings up the second filler.
  npc->transform().SetPosition({40, 0, 5});
  npc->beforeEatTimer = 10;
  indicator->SetTarget(&npc->gameObject());
  ASSERT_TRUE(indicator->IsOffscreen());
  // Without this the test would prove nothing: had the indicator not turned, the filler would be
  // upright anyway.
  ASSERT_GT(Quat::Angle(indicator->transform().Rotation(), Quat::Identity()), 45) << "the pointer turned to the right";
  // The filler is a child of the turning indicator, so it stays upright only if that turn is
  // undone for it, just as for the first one.
  EXPECT_NEAR(Quat::Angle(seizedFiller->transform().Rotation(), indicator->fillerImage->transform().Rotation()), 0,
              0.01f);
  EXPECT_NEAR(Quat::Angle(seizedFiller->transform().Rotation(), Quat::Identity()), 0, 0.01f) << "upright";
}

TEST_F(SharkIndicator, NoAttackTimeReadsAsSeizedAndNoTargetAsNot) {
  // With a limit of 0 the attack time is up from the start, without the timer having to run.
  npc->SetTimeBeforeSharkEat(0);
  indicator->SetTarget(&npc->gameObject());
  EXPECT_TRUE(indicator->Seized());
  // The victim's limit is still 0, so the answer changes only because the target is gone; a stale
  // target would still read as seized.
  indicator->SetTarget(nullptr);
  EXPECT_FALSE(indicator->Seized());
}

}  // namespace
}  // namespace tw
