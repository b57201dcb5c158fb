/*
 * Collects the draw list afresh for each query into one buffer per thread, scans it from the top
 * down and, for buttons, climbs from the element hit towards the root.
 */
#include "platform/ui/UiHitTest.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace tw {

std::vector<UiDrawItem>& UiHitTest::Buffer() {
  // Room for every interface element of a busy beach (speech bubbles included) from the start.
  static thread_local std::vector<UiDrawItem> items = [] {
    std::vector<UiDrawItem> v;
    v.reserve(512);
    return v;
  }();
  return items;
}

// The result points into Buffer(), so it holds only until the next query on the same thread.
const UiDrawItem* UiHitTest::TopmostAt(const Scene& scene, Vec2 screen) {
  auto& items = Buffer();
  CollectUiDrawList(scene, items);
  // Testing before the decrement ends an empty list at once and still visits index 0.
  for (size_t i = items.size(); i-- > 0;) {
    const UiDrawItem& item = items[i];
    bool takesHits =
        (item.image && item.image->raycastTarget) || (item.label && item.label->raycastTarget) || item.button;
    if (takesHits && item.rect->ContainsScreenPoint(screen)) return &item;
  }
  return nullptr;
}

Button* UiHitTest::ButtonAt(const Scene& scene, Vec2 screen) {
  const UiDrawItem* item = TopmostAt(scene, screen);
  if (!item) return nullptr;
  Button* button = item->button;
  for (Transform* t = item->rect->transform().Parent(); !button && t; t = t->Parent()) {
    if (auto* b = t->gameObject().GetComponent<Button>(); b && b->Enabled()) button = b;
  }
  // Tested after the climb: a non-interactable button found first gives null, not a button further
  // up.
  return button && button->IsInteractable() ? button : nullptr;
}

bool UiHitTest::IsOverUi(const Scene& scene, Vec2 screen) { return TopmostAt(scene, screen) != nullptr; }

}  // namespace tw
