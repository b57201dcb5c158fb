#pragma once
#include "platform/services/DesktopNotificationService.h"

namespace tw::app {

// Reminders in a browser: the schedule is kept in the data folder as on the desktop; while the page
// is open and the player allowed notifications, a reminder that falls due is shown through the
// Notification API. A closed page shows nothing (that would need a push server).
class BrowserNotificationService : public DesktopNotificationService {
 public:
  void Schedule(std::string_view title, std::string_view text, DateTime fireTime,
                const NotificationOptions& options = {}) override;
  void CancelAll() override;
};

}  // namespace tw::app
