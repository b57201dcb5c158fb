/*
 * Hooks the click of the button on its own object to the derived class's handler at creation;
 * without a button it logs an error and subscribes to nothing.
 */
#include "interface/ButtonBase.h"

#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"
#include "platform/ui/Button.h"

namespace tw {

void ButtonBase::Awake() {
  _button = gameObject().GetComponent<Button>();
  if (!_button) {
    LogError("ButtonBase: {} has no button to listen to", gameObject().Name());
    return;
  }
  click_ = _button->onClick.Subscribe([this] { OnClickMethods(); });
}

}  // namespace tw
