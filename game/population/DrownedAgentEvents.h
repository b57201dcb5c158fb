#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace tw {

// What an NPC's own components hear from its drowned agent: the lifeguard took the swimmer, and
// the swimmer is back on its feet (true when it had drowned and was reanimated). The agent lives
// with the rescue, which stands on the NPC controller, so the NPC's side knows it only through
// this face.
class DrownedAgentEvents {
 public:
  virtual Event<>& DrownerPickedUpEvent() = 0;
  virtual Event<bool>& SavedOnBeachEvent() = 0;

  // The drowned agent on `object`, as the component it is (null when there is none).
  static Component* FindOn(const GameObject& object) {
    return dynamic_cast<Component*>(object.GetComponent<DrownedAgentEvents>());
  }
  // The events of an agent found with FindOn (null when it is gone).
  static DrownedAgentEvents* Of(Component* agent) { return dynamic_cast<DrownedAgentEvents*>(agent); }

 protected:
  ~DrownedAgentEvents() = default;
};

}  // namespace tw
