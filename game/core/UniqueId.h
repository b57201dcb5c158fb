#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw {

// A stable identity for a scene object across runs (building sites key their saved state by it).
// Set by the designer; ids must be unique among a scene's building sites, which nothing checks.
class UniqueId : public Component {
 public:
  std::string uniqueId;
};

}  // namespace tw
