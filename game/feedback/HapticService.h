#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/StaticValue.h"
#include "platform/services/IHaptics.h"

namespace tw {

// The player's vibration setting ("HapticState": on only when it holds 1; absent is on) and the
// one door to the device's haptics: every request passes the setting first. Static; the
// component in the scene reports the setting to the statistics when it is created.
class HapticService : public Component {
 public:
  static bool VibrationEnabled();
  static void SetVibrationEnabled(bool enabled);

  static void TriggerSelection() { Play(HapticKind::Selection); }
  static void TriggerSuccess() { Play(HapticKind::Success); }
  static void TriggerWarning() { Play(HapticKind::Warning); }
  static void TriggerFailure() { Play(HapticKind::Failure); }
  static void TriggerLightImpact() { Play(HapticKind::LightImpact); }
  static void TriggerMedium() { Play(HapticKind::MediumImpact); }
  static void TriggerSoftImpact() { Play(HapticKind::SoftImpact); }

  void Awake() override;

 private:
  friend class HapticHandler;
  static void Play(HapticKind kind);
  static void ReportMetric(bool enabled);

  // Read once, then kept with every write for the whole run: a scene load does not read the
  // store again, so a value written there by another path shows at the next run.
  static inline StaticValue<std::optional<bool>> cached_{std::nullopt, StaticLifetime::Run};
};

}  // namespace tw
