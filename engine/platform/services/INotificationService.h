#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock/DateTime.h"

namespace tw {

struct NotificationOptions {
  std::string channelId = "default_channel";
  std::string smallIcon;
  std::string largeIcon;
  int number = 0;
  bool autoCancel = true;
};

// The device's local notifications. A desktop has none: the default adapter logs and records.
class INotificationService {
 public:
  virtual ~INotificationService() = default;
  // `importance` on the device's scale (3 is the default importance).
  virtual void RegisterChannel(std::string_view id, std::string_view name, std::string_view description = {},
                               int importance = 3) = 0;
  // `fireTime` is local time.
  virtual void Schedule(std::string_view title, std::string_view text, DateTime fireTime,
                        const NotificationOptions& options = {}) = 0;
  // Cancels every notification of the game, scheduled or shown.
  virtual void CancelAll() = 0;

  // The current engine's service (the desktop adapter unless one was installed).
  static INotificationService& Get();
  static INotificationService& Install(std::unique_ptr<INotificationService> service);
};

}  // namespace tw
