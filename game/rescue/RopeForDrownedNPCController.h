#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class DrownedStackController;
class GameObject;
class LineRenderer;
class PulledAgent;

// A rope from the lifeguard through every link of the carried chain.
class RopeForDrownedNPCController : public Component {
 public:
  Ref<GameObject> playerTransform;
  Ref<LineRenderer> lineRenderer;
  Ref<DrownedStackController> drownedStackController;
  float offset = 1;  // height of the rope above the objects

  void Awake() override;
  void Update() override;

 private:
  std::vector<PulledAgent*> agents_;
};

}  // namespace tw
