#pragma once
#include <string_view>

#include "platform/services/IAnalyticsBackend.h"

namespace tw {

// An analytics service the dispatcher hands every event to. The parameters are the dispatcher's
// one shared list: read them during the call, never keep them.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void SendEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
};

}  // namespace tw
