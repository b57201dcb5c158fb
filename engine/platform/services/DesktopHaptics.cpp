#include "platform/services/DesktopHaptics.h"

#include <nlohmann/json.hpp>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFolder.h"

namespace tw {

const char* HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return "Selection";
    case HapticKind::Success:
      return "Success";
    case HapticKind::Warning:
      return "Warning";
    case HapticKind::Failure:
      return "Failure";
    case HapticKind::LightImpact:
      return "LightImpact";
    case HapticKind::MediumImpact:
      return "MediumImpact";
    case HapticKind::SoftImpact:
      return "SoftImpact";
  }
  return "Unknown";
}

IHaptics& IHaptics::Get() {
  Engine& engine = Engine::Current();
  if (IHaptics* haptics = engine.FindService<IHaptics>()) return *haptics;
  return engine.Install<IHaptics>(std::make_unique<DesktopHaptics>());
}

IHaptics& IHaptics::Install(std::unique_ptr<IHaptics> haptics) {
  return Engine::Current().Install<IHaptics>(std::move(haptics));
}

void DesktopHaptics::Play(HapticKind kind) {
  ++counts_[static_cast<int>(kind)];
  ++total_;
  LogInfo("[haptics] {}", HapticKindName(kind));
  nlohmann::json record = {{"time", Clock::Get().UtcNow().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'")},
                           {"kind", HapticKindName(kind)}};
  DataFolder::Get().AppendText(kFileName, record.dump() + "\n");
}

}  // namespace tw
