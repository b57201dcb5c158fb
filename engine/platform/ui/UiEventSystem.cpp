#include "platform/ui/UiEventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitTest.h"

namespace tw {

void UiEventSystem::Awake() { items_.reserve(128); }

Button* UiEventSystem::SubmitTarget() {
  if (Button* focused = selected_.Get(); focused && focused->IsInteractable()) return focused;
  // The list is collected afresh for each search into the same reused vector.
  CollectUiDrawList(scene(), items_);
  // Drawing order: the last one is on top.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->button && it->button->isDefault && it->button->IsInteractable()) return it->button;
  return nullptr;
}

void UiEventSystem::Update() {
  Input& input = Input::Get();
  if (input.KeyPressedThisFrame(Key::Enter) || input.KeyPressedThisFrame(Key::Space)) {
    if (Button* target = SubmitTarget()) target->Click();
  }
  // Looked up at most once a frame: the pointer and what lies under it hold still within one, and
  // each look walks the interface from the top.
  Button* under = nullptr;
  bool looked = false;
  auto buttonUnder = [&] {
    if (!looked) under = UiHitTest::ButtonAt(scene(), input.PointerPosition());
    looked = true;
    return under;
  };
  if (input.PointerPressedThisFrame()) {
    Release();
    pressed_.Reset(buttonUnder());
    if (Button* pressed = pressed_.Get()) pressed->SetHeldDown(true);
  }
  if (Button* pressed = pressed_.Get())
    // Shown pressed while the pointer stays on it; sliding off lets it spring back.
    pressed->SetHeldDown(input.PointerPressed() && buttonUnder() == pressed);
  if (input.PointerReleasedThisFrame()) {
    Button* pressed = pressed_.Get();
    Release();
    if (pressed && buttonUnder() == pressed) pressed->Click();
  }
}

void UiEventSystem::Release() {
  if (Button* pressed = pressed_.Get()) pressed->SetHeldDown(false);
  pressed_.Reset();
}

void UiEventSystem::OnDisable() { Release(); }

}  // namespace tw
