#pragma once
#include "interface/ButtonBase.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;

// A settings switch: a click flips it, and of its two pictures the one for its state shows.
class ToggleButtonBase : public ButtonBase {
 public:
  Ref<GameObject> imageOn;
  Ref<GameObject> imageOff;

  void OnEnable() override;

 protected:
  virtual bool IsOn() const = 0;
  // Stores the opposite of IsOn() (and tells whoever listens).
  virtual void Flip() = 0;

  void OnClickMethods() final;

 private:
  void RefreshImages();
};

}  // namespace tw
