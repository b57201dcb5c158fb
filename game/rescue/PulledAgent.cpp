/*
 * Finds the flight on the agent's own object unless one is already set.
 */
#include "rescue/PulledAgent.h"

#include "economy/GravityMotionSequence.h"
#include "platform/core/GameObject.h"

namespace tw {

void PulledAgent::Awake() {
  if (!flight) flight = gameObject().GetComponent<GravityMotionSequence>();
}

}  // namespace tw
