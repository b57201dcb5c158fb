#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {
class GameObject;
class Label;
class LegacyAnimation;
}  // namespace tw

namespace tw {

// The small counter of swimmers the lifeguard carries: "3/5" (count and capacity), "FULL" at
// capacity, hidden when it carries nobody and while the chain is being thrown ashore.
class DrownedCountUIController : public Component {
 public:
  Ref<GameObject> content;
  Ref<Label> text;
  std::string format = "{0}/{1}";
  std::string fullText = "FULL";
  Ref<LegacyAnimation> changedStateAnimation;
  bool isThrowingSequenceActive = false;

  void Refresh();

  void OnEnable() override;
  // Again at the first frame: fields wired after it was added to a live object count from then.
  void Start() override;
  void OnDisable() override;

 private:
  Subscriptions subscriptions_;
};

}  // namespace tw
