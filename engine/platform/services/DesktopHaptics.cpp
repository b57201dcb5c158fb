/*
 * Stands in for vibration on a desktop: playing a haptic counts it, logs it at debug level and
 * appends one JSON line to a file in the data folder. The service lookup is here too, and installs
 * this implementation the first time it finds none in the current engine.
 */
#include "platform/services/DesktopHaptics.h"

#include <fmt/format.h>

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

DesktopHaptics::DesktopHaptics() { DataFolder::Get().Appender(kFileName); }

void DesktopHaptics::Play(HapticKind kind) {
  // The kind's numeric value is the index, so counts_ must cover every kind that is added.
  ++counts_[static_cast<int>(kind)];
  ++total_;
  LogDebug("[haptics] {}", HapticKindName(kind));
  DataFolder& folder = DataFolder::Get();
  // Without a data folder the play is still counted and logged; only the record is skipped.
  if (!folder.Available()) return;
  // The record is formatted on the stack: {"time":"...","kind":"..."}
  const DateTime now = Clock::Get().UtcNow();
  char line[128];
  // At most 127 characters are written and end.out marks where writing stopped, so no terminating
  // zero is needed. Doubled braces print as single ones.
  const auto end = fmt::format_to_n(line, sizeof line - 1,
                                    R"({{"time":"{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z","kind":"{}"}})"
                                    "\n",
                                    now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second(),
                                    now.Millisecond(), HapticKindName(kind));
  folder.AppendText(kFileName, std::string_view(line, static_cast<size_t>(end.out - line)));
}

}  // namespace tw
