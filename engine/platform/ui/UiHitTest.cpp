/*
 * Finds the topmost element under a screen point that takes hits, a search both public methods
 * share; ButtonAt then climbs its parents for a button.
 */
#include "platform/ui/UiHitTest.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace tw {

bool UiHitTest::TopmostAt(const Scene& scene, Vec2 screen, UiDrawItem& found) {
  // Few elements take hits (a handful of 180 on the beach): only theirs is the place looked up.
  auto hit = [](const UiDrawItem& item, const void* at) {
    const bool takesHits =
        (item.image && item.image->raycastTarget) || (item.label && item.label->raycastTarget) || item.button;
    return takesHits && item.rect->MapToScreen().Contains(*static_cast<const Vec2*>(at));
  };
  // The lambda captures nothing, so it converts to the function pointer UiItemStop; the point
  // travels as the context.
  return FindUiItemFromTop(scene, hit, &screen, found);
}

Button* UiHitTest::ButtonAt(const Scene& scene, Vec2 screen) {
  UiDrawItem item;
  if (!TopmostAt(scene, screen, item)) return nullptr;
  Button* button = item.button;
  // A disabled button is passed over; an enabled one ends the climb even when not interactable,
  // and the result is then null.
  for (Transform* t = item.rect->transform().Parent(); !button && t; t = t->Parent()) {
    if (auto* b = t->gameObject().GetComponent<Button>(); b && b->Enabled()) button = b;
  }
  return button && button->IsInteractable() ? button : nullptr;
}

bool UiHitTest::IsOverUi(const Scene& scene, Vec2 screen) {
  UiDrawItem item;
  return TopmostAt(scene, screen, item);
}

}  // namespace tw
