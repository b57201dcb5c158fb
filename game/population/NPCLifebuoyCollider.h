#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class NPCLifebuoyComponent;

// On the small target volume the lifebuoy booster looks for: leads back to the NPC's lifebuoy.
class NPCLifebuoyCollider : public Component {
 public:
  Ref<NPCLifebuoyComponent> npcLifebuoyComponent;  // designer-set

  NPCLifebuoyComponent* ActualNpcLifebuoyComponent() const { return npcLifebuoyComponent.Get(); }
};

}  // namespace tw
