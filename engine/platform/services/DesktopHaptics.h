#pragma once
#include <array>

#include "platform/services/IHaptics.h"

namespace tw {

// Haptics on a desktop: each request is an info line and one JSON Lines record in
// "haptics.jsonl" in the data folder (and a debug line). A request allocates nothing and makes no
// system call (the line goes to the data folder's kept-open file), so vibrations can be asked for
// in any frame.
class DesktopHaptics : public IHaptics {
 public:
  static constexpr const char* kFileName = "haptics.jsonl";

  DesktopHaptics();

  void Play(HapticKind kind) override;

  int PlayCount() const { return total_; }
  int PlayCount(HapticKind kind) const { return counts_[static_cast<int>(kind)]; }

 private:
  std::array<int, kHapticKindCount> counts_{};
  int total_ = 0;
};

}  // namespace tw
