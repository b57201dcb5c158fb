/*
 * Records haptic requests instead of vibrating: Play counts the request, logs it and appends one
 * JSON line to a file. The path is worked out once in the constructor, while the file is opened
 * and closed again for each request. IHaptics::Get supplies this adapter when no other has been
 * installed.
 */
#include "platform/services/DesktopHaptics.h"

#include <fmt/format.h>
#include <unistd.h>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/RegularFile.h"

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
  // Reached only by a value outside the enumerators, since each case above returns.
  return "Unknown";
}

IHaptics& IHaptics::Get() {
  Engine& engine = Engine::Current();
  // An adapter installed earlier wins; otherwise the desktop one is installed on first use and
  // found by later calls.
  if (IHaptics* haptics = engine.FindService<IHaptics>()) return *haptics;
  return engine.Install<IHaptics>(std::make_unique<DesktopHaptics>());
}

IHaptics& IHaptics::Install(std::unique_ptr<IHaptics> haptics) {
  return Engine::Current().Install<IHaptics>(std::move(haptics));
}

DesktopHaptics::DesktopHaptics() {
  DataFolder& folder = DataFolder::Get();
  path_ = folder.FullPath(kFileName);
  std::error_code ec;
  // The error code overload does not throw on a file system failure; a folder that could not be
  // made shows up when Play opens the file.
  if (!path_.empty()) std::filesystem::create_directories(folder.Path(), ec);
}

void DesktopHaptics::Play(HapticKind kind) {
  // Counting comes before the path check, so the counts hold even when nothing can be written. The
  // kind's value is the array index, so kinds must stay below kHapticKindCount.
  ++counts_[static_cast<int>(kind)];
  ++total_;
  LogDebug("[haptics] {}", HapticKindName(kind));
  if (path_.empty()) return;
  // The record is formatted on the stack: {"time":"...","kind":"..."}
  const DateTime now = Clock::Get().UtcNow();
  char line[128];
  const auto end = fmt::format_to_n(line, sizeof line - 1,
                                    R"({{"time":"{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z","kind":"{}"}})"
                                    "\n",
                                    now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second(),
                                    now.Millisecond(), HapticKindName(kind));
  std::string error;
  const int fd = OpenRegularForAppend(path_, error);
  if (fd < 0) {
    LogError("Could not append to {}: {}", path_.string(), error);
    return;
  }
  // The length comes from where formatting stopped, as the text has no terminating zero. A
  // MediumImpact record with a four-digit year takes 58 bytes, well within the buffer.
  const size_t size = static_cast<size_t>(end.out - line);
  size_t written = 0;
  // write may take only part of the data, so the loop continues from the first unwritten byte.
  while (written < size) {
    const ssize_t n = ::write(fd, line + written, size - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  ::close(fd);
}

}  // namespace tw
