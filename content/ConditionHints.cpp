/*
 * Builds one object holding the shared conditions and a canvas of three text panels that show or
 * hide by them. BuildConditionHints adds the conditions first, then points the ConditionNot
 * inverses at them, and last passes chosen ones to Hint, which gives each panel its own
 * ActivityConditionController. One condition can serve several panels: inWater drives the near
 * hint directly and the far hint through onLand.
 */
#include "content/ConditionHints.h"

#include <string>
#include <vector>

#include "content/UiBuild.h"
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
  // The panel only displays, so it must not catch taps meant for what lies under it.
  background.raycastTarget = false;
  AddText(panel, name + "Text", std::move(text), 26, Color::White(), {0.5f, 0.5f}, size);
  auto& controller = panel.AddComponent<ActivityConditionController>();
  controller._activeSelf = true;
  // With AND, one false condition is enough to hide the panel.
  controller._operator = ActivityConditionController::Operator::AND;
  // The controller only refers to the conditions: they belong to the Conditions object, which has
  // to stay alive as long as the panels do.
  for (BaseCondition* c : conditions) controller._conditions.push_back(c);
}

}  // namespace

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
  // An inverse needs its source set here; it has no condition of its own to negate.
  notThrowing._condition = &throwing;
  auto& notReanimating = conditions.AddComponent<ConditionNot>();
  notReanimating._condition = &reanimating;
  auto& onLand = conditions.AddComponent<ConditionNot>();
  onLand._condition = &inWater;

  GameObject& canvas = MakeCanvas(scene, "ConditionHints");
  // The three panels sit 0.06 of the canvas height apart (0.84, 0.78, 0.72), so the badge can show
  // together with a hint. The two drowning hints exclude each other, since one needs inWater and
  // the other its inverse.
  Hint(canvas, "FullCapacityMarker", "Full! Bring them ashore", {0.5f, 0.84f}, {400, 52}, {&full});
  // Near help matters to a swimming lifeguard; the far hint waits while the hands are busy.
  Hint(canvas, "DrowningNearHint", "Drowning close by!", {0.5f, 0.78f}, {400, 52}, {&near, &inWater});
  Hint(canvas, "DrowningFarHint", "Help needed far out", {0.5f, 0.72f}, {400, 52},
       {&far, &onLand, &notThrowing, &notReanimating});
}

}  // namespace tw::content
