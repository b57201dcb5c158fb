/*
 * Small helpers that resolve a reference, test it for null and then write one property, so the
 * pages can paint cells without checking each part themselves.
 */
#pragma once
#include <charconv>
#include <memory>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// What the shop's pages do to the widgets of their cells, each a no-op for a widget not wired.
namespace tw::shop_widgets {

inline void SetText(const Ref<Label>& label, int value) {
  Label* l = label.Get();
  if (!l) return;
  // A 32-bit value needs at most 11 characters (-2147483648), so 16 are enough. No terminator is
  // written, which is why the length comes from the end pointer.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  l->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
}
inline void SetMaterial(const Ref<Image>& image, const std::shared_ptr<const Material>& material) {
  if (Image* i = image.Get()) i->material = material;
}
inline void SetMaterial(const Ref<Label>& label, const std::shared_ptr<const Material>& material) {
  if (Label* l = label.Get()) l->material = material;
}
// Changes the button's target graphic, not the button itself.
inline void SetButtonMaterial(const Ref<Button>& button, const std::shared_ptr<const Material>& material) {
  if (Button* b = button.Get()) SetMaterial(b->targetGraphic, material);
}
// Switches the whole object that holds the button, while SetButtonEnabled switches only the
// component.
inline void SetObjectActive(const Ref<Button>& button, bool active) {
  if (Button* b = button.Get()) b->gameObject().SetActive(active);
}
inline void SetButtonEnabled(const Ref<Button>& button, bool enabled) {
  if (Button* b = button.Get()) b->SetEnabled(enabled);
}
inline void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace tw::shop_widgets
