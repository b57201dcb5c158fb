#pragma once
#include <memory>

namespace tw {

// The named feedback patterns of a device's haptic engine.
enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, SoftImpact };
inline constexpr int kHapticKindCount = 7;
const char* HapticKindName(HapticKind kind);

// The device's haptics. A desktop has none: the default adapter logs and records the requests.
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Play(HapticKind kind) = 0;

  // The current engine's haptics (the desktop adapter unless one was installed).
  static IHaptics& Get();
  static IHaptics& Install(std::unique_ptr<IHaptics> haptics);
};

}  // namespace tw
