#include "platform/ui/UiEventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitTest.h"

namespace tw {

void UiEventSystem::Update() {
  Input& input = Input::Get();
  if (input.PointerPressedThisFrame()) pressed_.Reset(UiHitTest::ButtonAt(scene(), input.PointerPosition()));
  if (input.PointerReleasedThisFrame()) {
    Button* pressed = pressed_.Get();
    pressed_.Reset();
    if (pressed && UiHitTest::ButtonAt(scene(), input.PointerPosition()) == pressed) pressed->Click();
  }
}

void UiEventSystem::OnDisable() { pressed_.Reset(); }

}  // namespace tw
