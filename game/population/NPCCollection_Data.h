#pragma once
#include <vector>

#include "platform/core/ObjectTemplate.h"

namespace tw {

// The NPC templates every new NPC is made from; filled by the scene assembly.
struct NPCCollection_Data {
  std::vector<ObjectTemplate> npcPrefabs;
};

}  // namespace tw
