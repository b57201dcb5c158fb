#pragma once
#include "platform/core/Component.h"

namespace tw {

// Gives its object a world scale of 1 whatever its parent's scale (bound to a designer event).
class LocalScaleHelper : public Component {
 public:
  // Detaches from the parent, sets the local scale to 1, attaches to the same parent again.
  void NormalizeLocalScale();
};

}  // namespace tw
