#pragma once
#include "platform/core/Component.h"

namespace tw {

// Development switch: a second after the beach starts, a swimmer in the first open shark area is
// offered to the sharks, so a whole attack (approach, circling, seizure) can be watched at once.
class SharkTest : public Component {
 public:
  void Start() override;

 private:
  Sequence Offer();
};

}  // namespace tw
