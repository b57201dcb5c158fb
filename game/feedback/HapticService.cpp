#include "feedback/HapticService.h"

#include "core/PersistentKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "telemetry/Statistics.h"

namespace tw {

bool HapticService::VibrationEnabled() {
  if (!cached_->has_value()) *cached_ = PlayerPrefs::GetInt(PersistentKeys::HapticState, 1) == 1;
  return **cached_;
}

void HapticService::SetVibrationEnabled(bool enabled) {
  *cached_ = enabled;
  PlayerPrefs::SetInt(PersistentKeys::HapticState, enabled ? 1 : 0);
  ReportMetric(enabled);
}

void HapticService::ReportMetric(bool enabled) {
  // The metric holds the on-state, as "sound_off" and "music_off" do.
  if (Statistics* statistics = Statistics::Instance()) statistics->SetMetric("vibra_off", enabled ? 1 : 0);
}

void HapticService::Awake() {
  ReportMetric(VibrationEnabled());
  // The device adapter is made now, not at the first vibration in the middle of play.
  IHaptics::Get();
}

void HapticService::Play(HapticKind kind) {
  if (VibrationEnabled()) IHaptics::Get().Play(kind);
}

}  // namespace tw
