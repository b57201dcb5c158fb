#pragma once
#include <array>

#include "platform/services/IHaptics.h"

namespace tw {

// Haptics on a desktop: each request is an info line and one JSON Lines record in
// "haptics.jsonl" in the data folder.
class DesktopHaptics : public IHaptics {
 public:
  static constexpr const char* kFileName = "haptics.jsonl";

  void Play(HapticKind kind) override;

  int PlayCount() const { return total_; }
  int PlayCount(HapticKind kind) const { return counts_[static_cast<int>(kind)]; }

 private:
  std::array<int, kHapticKindCount> counts_{};
  int total_ = 0;
};

}  // namespace tw
