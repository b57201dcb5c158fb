#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class Label;
class LegacyAnimation;

// The balance on screen: `format` with the wallet's balance in place of {0}, redrawn when enabled
// and on every change of the wallet, each redraw pulsing through the animation's default clip in
// real time (it runs while the game is paused too).
class MoneyTextUI : public Component {
 public:
  std::string format = "{0}";
  Ref<LegacyAnimation> _animation;
  // The text on this object, taken at creation.
  Ref<Label> txt;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // `format` with `money` in place of each {0}, into `out` (cut short at its end); the length.
  static size_t Format(std::string_view format, int money, char* out, size_t capacity);

 private:
  void Redraw();
  Subscription changed_;
  SequenceHandle pulse_;
};

}  // namespace tw
