#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace tw {
class NPCController;
}

namespace tw {

// Development switch: the first swimmer found in the water starts drowning at once, so the whole
// drowning life cycle (Drowning, then Drowned after its drowning time) can be watched or tested.
class DrownTest : public Component {
 public:
  void Update() override;

 private:
  bool done_ = false;
  std::vector<NPCController*> npcs_;
};

}  // namespace tw
