#pragma once
#include <array>
#include <filesystem>

#include "platform/services/IHaptics.h"

namespace tw {

// Haptics on a desktop: each request is an info line and one JSON Lines record in
// "haptics.jsonl" in the data folder (and a debug line). A request allocates nothing (the file's path is found
// when the adapter is made), so vibrations can be asked for in any frame.
class DesktopHaptics : public IHaptics {
 public:
  static constexpr const char* kFileName = "haptics.jsonl";

  DesktopHaptics();

  void Play(HapticKind kind) override;

  int PlayCount() const { return total_; }
  int PlayCount(HapticKind kind) const { return counts_[static_cast<int>(kind)]; }

 private:
  std::filesystem::path path_;
  std::array<int, kHapticKindCount> counts_{};
  int total_ = 0;
};

}  // namespace tw
