#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Color.h"

namespace tw {

class Image;

// A clickable interface element: the RectTransform on its object is its hit area.
class Button : public Component {
 public:
  Event<> onClick;
  bool interactable = true;
  // Tinted by the state when drawn.
  Ref<Image> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // While a finger or the mouse holds it down (it clicks on release over it).
  Color pressedColor{0.72f, 0.72f, 0.72f, 1};
  // Pressed by Enter or Space when no button has the focus (the topmost such button that can
  // be clicked; see UiEventSystem).
  bool isDefault = false;

  // Raises onClick when interactable, enabled and active in the hierarchy; says whether it did.
  bool Click();
  // Interactable, enabled and active.
  bool IsInteractable() const;
  int ClickCount() const { return clickCount_; }
  // Held down now (the event system sets it between the press and the release).
  bool IsHeldDown() const { return heldDown_ && IsInteractable(); }
  void SetHeldDown(bool held) { heldDown_ = held; }

 private:
  int clickCount_ = 0;
  bool heldDown_ = false;
};

}  // namespace tw
