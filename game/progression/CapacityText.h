#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticValue.h"

namespace tw {

class Label;

// "carried/capacity" on a label: {0} is the number carried, {1} the current capacity. A capacity
// change shows 0 carried until the next count change.
class CapacityText : public Component {
 public:
  std::string format = "{0}/{1}";
  // The label of the most recently created one.
  static inline StaticValue<Ref<Label>> txt{};

  // `format` with both places filled (unknown braces are kept as written).
  static std::string Format(const std::string& format, int carried, int capacity);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(int carried);

  Subscription countChanged_;
  Subscription capacityUpdated_;
};

}  // namespace tw
