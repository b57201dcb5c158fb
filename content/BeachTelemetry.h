#pragma once

namespace tw {
class Scene;
}

namespace tw::content {

struct TelemetryOptions {
  // False (--telemetry off): no analytics service is attached, so nothing is sent or recorded;
  // the statistics are still kept. The preference "TelemetryState" = 0 does the same.
  bool sending = true;
};

// The telemetry object: the statistics store with its handlers, the analytics dispatcher with the
// two service adapters, the local reminders. It outlives scene loads, so it is built by the first
// scene of the process only; later scenes find it there.
void BuildTelemetry(Scene& scene, const TelemetryOptions& options);

// A scene's designer-set event, sent at its first frame.
void AddSceneOpenEvent(Scene& scene, const char* eventName);

}  // namespace tw::content
