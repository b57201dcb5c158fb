#pragma once
#include "platform/services/IAnalyticsBackend.h"

namespace tw {

// Adds parameters common to every outgoing event (after the event's own). The game has none yet;
// a component implementing it on the dispatcher's object or a child is picked up at creation.
class IAnalyticsParameterProvider {
 public:
  virtual ~IAnalyticsParameterProvider() = default;
  virtual void FillParameters(AnalyticsParameters& parameters) = 0;
};

}  // namespace tw
