#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class GravityMotionSequence;

// Anything the lifeguard can pull out of the water and carry ashore: a swimmer in trouble or a
// shark caught in a trap. It knows whether it may be picked up now, and its flight ashore.
class PulledAgent : public Component {
 public:
  // Reads true once the agent is no longer ready to be picked up; writing it sets the opposite.
  bool Stacked() const { return !_readyForStack; }
  void SetStacked(bool stacked) { _readyForStack = !stacked; }
  bool ReadyForStack() const { return _readyForStack; }

  // The thrown arc that carries it ashore; found on the same object at creation when not set.
  Ref<GravityMotionSequence> flight;
  GravityMotionSequence* Flight() const { return flight.Get(); }

  void Awake() override;

 protected:
  bool _readyForStack = false;
};

}  // namespace tw
