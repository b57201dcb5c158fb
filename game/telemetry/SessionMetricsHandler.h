#pragma once
#include "platform/core/Component.h"

namespace tw {

// The launch metrics, once per creation (once a launch: it sits on the telemetry object, which
// outlives scene loads): "reg_day", "days_in_game", "last_day", "session_count", and the tutorial
// step "010" "app_run".
class SessionMetricsHandler : public Component {
 public:
  void Awake() override;
};

}  // namespace tw
