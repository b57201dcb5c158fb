/*
 * Creates interface objects with their layout already filled in. MakeCanvas makes the root,
 * AddText makes a child placed through AddRect, and each returns a reference for further changes.
 */
#include "content/UiBuild.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace tw::content {

GameObject& MakeCanvas(Scene& scene, std::string name) {
  GameObject& o = scene.CreateObject(std::move(name));
  o.AddComponent<RectTransform>().StretchToParent();
  auto& canvas = o.AddComponent<Canvas>();
  canvas.referenceWidth = 540;
  canvas.referenceHeight = 960;
  return o;
}

RectTransform& AddRect(GameObject& object, Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot) {
  auto& rect = object.AddComponent<RectTransform>();
  // Equal anchors give a point, not a span to stretch over, so sizeDelta is the rectangle's whole
  // size.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return rect;
}

Label& AddText(GameObject& parent, std::string name, std::string text, float fontSize, Color color, Vec2 anchor,
               Vec2 size) {
  // The scene comes from the parent, so the caller need not pass one.
  GameObject& o = parent.scene().CreateObject(std::move(name), &parent);
  AddRect(o, anchor, size, {0, 0});
  auto& label = o.AddComponent<Label>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

}  // namespace tw::content
