#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"

namespace tw {

class Button;

// A key that clicks a button: on its press, the first of `buttons` that can be clicked now is
// clicked (list a panel's close button before the button that opens it, and one key toggles the
// panel).
class KeyShortcut : public Component {
 public:
  Key key = Key::Escape;
  std::vector<Ref<Button>> buttons;

  void Update() override;
};

}  // namespace tw
