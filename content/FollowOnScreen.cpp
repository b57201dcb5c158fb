/*
 * Moves an interface element to its world target's screen point, converted into the parent rect's
 * space.
 */
#include "content/FollowOnScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/RectTransform.h"

namespace tw::content {

void FollowOnScreen::LateUpdate() {
  GameObject* t = target.Get();
  Camera* camera = Camera::Main();
  auto* rect = gameObject().GetComponent<RectTransform>();
  RectTransform* parent = rect ? rect->ParentRect() : nullptr;
  // Until a target is set, the element simply stays where it was; FirstTimeHints::Show relies on
  // this.
  if (!t || !camera || !parent) return;
  const Vec3 s = camera->WorldToScreenPoint(t->transform().Position());
  Vec2 local;
  if (parent->ScreenPointToLocalPoint({s.x, s.y}, local)) rect->SetLocalPosition(local + offset);
}

}  // namespace tw::content
