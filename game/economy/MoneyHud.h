#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {
class Label;
}

namespace tw {

// The balance in the corner of the screen, redrawn only when the wallet changes.
class MoneyHud : public Component {
 public:
  Ref<Label> label;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
  Subscription changed_;
};

}  // namespace tw
