/*
 * Assembles the hint panels and connects each one to whatever decides when it is seen. Panels that
 * follow the state of play get a controller with a list of condition components, so those
 * conditions are created before the panels that point to them. First-time panels start inactive
 * and are stored by kind in a FirstTimeHints component, which later shows, hides and moves them.
 */
#include "content/ConditionHints.h"

#include <string>
#include <vector>

#include "content/FirstTimeHints.h"
#include "content/FollowOnScreen.h"
#include "content/Palette.h"
#include "content/UiBuild.h"
#include "platform/ui/Canvas.h"
#include "core/BaseCondition.h"
#include "interface/ActivityConditionController.h"
#include "interface/ConditionNot.h"
#include "interface/DrowningFarAgentCondition.h"
#include "interface/DrowningNearAgentCondition.h"
#include "interface/FullCapacityCondition.h"
#include "interface/MenuManager.h"
#include "interface/PlayerInWaterCondition.h"
#include "interface/PlayerReanimationProcessCondition.h"
#include "interface/PlayerThrowingProcessCondition.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace tw::content {

namespace {

// A dark rounded-off panel with one line of white text, shown while every condition holds.
void Hint(GameObject& canvas, std::string name, std::string text, Vec2 anchor, Vec2 size,
          std::vector<BaseCondition*> conditions) {
  Scene& scene = canvas.scene();
  GameObject& panel = scene.CreateObject(name, &canvas);
  AddRect(panel, anchor, size, {0, 0});
  auto& background = panel.AddComponent<Image>();
  background.color = Color::FromBytes(38, 50, 56, 217);  // the interface panel colour at 85 %
  // The panel only informs, so it must not take presses meant for what lies beneath it.
  background.raycastTarget = false;
  AddText(panel, name + "Text", std::move(text), 26, Color::White(), {0.5f, 0.5f}, size);
  auto& controller = panel.AddComponent<ActivityConditionController>();
  controller._activeSelf = true;
  controller._operator = ActivityConditionController::Operator::AND;
  // The list holds pointers to components that live on the Conditions object, which lets one
  // condition serve several panels and negations.
  for (BaseCondition* c : conditions) controller._conditions.push_back(c);
}

// A first-time hint: a solid panel with a line or two of white text, hidden until its moment.
GameObject& OnceHint(GameObject& canvas, const char* name, const char* text, Vec2 anchor, Vec2 size, Vec2 position,
                     Vec2 pivot = {0.5f, 0.5f}) {
  GameObject& panel = canvas.scene().CreateObject(name, &canvas);
  AddRect(panel, anchor, size, position, pivot);
  auto& background = panel.AddComponent<Image>();
  background.sprite = sprites::kPanel;
  background.color = palette::kMenuWindow;
  background.raycastTarget = false;
  // The text box is smaller than the panel and centred in it: a 250 by 80 panel gets a 234 by 76
  // box, a margin of 8 at each side and 2 above and below.
  AddText(panel, std::string(name) + "Text", text, 22, Color::White(), {0.5f, 0.5f}, size - Vec2{16, 4}).wordWrap = true;
  panel.SetActive(false);
  return panel;
}

}  // namespace

FirstTimeHints& BuildFirstTimeHints(Scene& scene, GameObject& lifeguard) {
  GameObject& canvas = MakeCanvas(scene, "FirstTimeHints");
  canvas.GetComponent<Canvas>()->sortingOrder = 4;  // under the shop, the card and the menu
  // The component sits on the canvas rather than on a panel, because the panels it drives spend
  // most of their time inactive.
  auto& hints = canvas.AddComponent<FirstTimeHints>();
  hints.lifeguard = &lifeguard;
  GameObject& drag = OnceHint(canvas, "DragHint", "Press and drag to move", {0.5f, 0.3f}, {400, 120}, {0, 0});
  // Child 0 is the text only because OnceHint adds it first and the hand is created afterwards;
  // keep that order. Raising it by 30 moves its centre from 60 to 90 above the bottom of the
  // 120-high panel, which leaves the lower half to the 60-high hand.
  drag.transform().GetChild(0).gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 30};  // its text
  GameObject& hand = scene.CreateObject("Hand", &drag);
  // Anchored at the panel's bottom centre, so the x that FirstTimeHints::Update writes is an
  // offset to either side of the middle.
  auto& handRect = AddRect(hand, {0.5f, 0}, {52, 60}, {0, 0}, {0.5f, 0});
  auto& handImage = hand.AddComponent<Image>();
  handImage.sprite = sprites::kHand;
  handImage.color = Color::White();
  handImage.raycastTarget = false;
  hints.hand = &handRect;
  hints.hints[FirstTimeHints::Drag].panel = &drag;
  // Under the lifeguard, while it stands in the site.
  GameObject& build = OnceHint(canvas, "BuildHint", "Stand here to build", {0.5f, 0.5f}, {280, 48}, {0, 0}, {0.5f, 1});
  // No target is set here; FirstTimeHints::Show supplies it when the hint appears. The pivot at
  // the top centre makes the panel hang down from 52 below the target's screen point.
  build.AddComponent<FollowOnScreen>().offset = {0, -52};
  hints.hints[FirstTimeHints::Build].panel = &build;
  // Under the panels they name.
  hints.hints[FirstTimeHints::Safety].panel =
      &OnceHint(canvas, "SafetyHint", "Safety: rescue and build to raise it", {1, 1}, {250, 80}, {-16, -150}, {1, 1});
  // Anchor and pivot name the same corner, so the position is a plain inset: 16 in from the left
  // edge and 150 down from the top. The safety panel mirrors this on the right.
  hints.hints[FirstTimeHints::Capacity].panel =
      &OnceHint(canvas, "CapacityHint", "Swimmers carried / most you can carry", {0, 1}, {250, 80}, {16, -150}, {0, 1});
  // Over the swimmer lying ashore.
  GameObject& revive = OnceHint(canvas, "ReviveHint", "Touch to revive", {0.5f, 0.5f}, {230, 48}, {0, 0}, {0.5f, 0});
  revive.AddComponent<FollowOnScreen>().offset = {0, 40};
  hints.hints[FirstTimeHints::Revive].panel = &revive;
  return hints;
}

void BuildConditionHints(Scene& scene) {
  scene.CreateObject("MenuManager").AddComponent<MenuManager>();

  GameObject& conditions = scene.CreateObject("Conditions");
  auto& full = conditions.AddComponent<FullCapacityCondition>();
  auto& near = conditions.AddComponent<DrowningNearAgentCondition>();
  auto& far = conditions.AddComponent<DrowningFarAgentCondition>();
  auto& inWater = conditions.AddComponent<PlayerInWaterCondition>();
  auto& throwing = conditions.AddComponent<PlayerThrowingProcessCondition>();
  auto& reanimating = conditions.AddComponent<PlayerReanimationProcessCondition>();
  auto& notThrowing = conditions.AddComponent<ConditionNot>();
  notThrowing._condition = &throwing;
  auto& notReanimating = conditions.AddComponent<ConditionNot>();
  notReanimating._condition = &reanimating;
  // The near hint requires inWater and the far hint its negation, so the two are not called for at
  // the same time.
  auto& onLand = conditions.AddComponent<ConditionNot>();
  onLand._condition = &inWater;

  GameObject& canvas = MakeCanvas(scene, "ConditionHints");
  Hint(canvas, "FullCapacityMarker", "Full! Bring them ashore", {0.5f, 0.84f}, {400, 52}, {&full});
  // Near help matters to a swimming lifeguard; the far hint waits while the hands are busy.
  Hint(canvas, "DrowningNearHint", "Drowning close by!", {0.5f, 0.78f}, {400, 52}, {&near, &inWater});
  Hint(canvas, "DrowningFarHint", "Help needed far out", {0.5f, 0.72f}, {400, 52},
       {&far, &onLand, &notThrowing, &notReanimating});
}

}  // namespace tw::content
