#pragma once
#include <string>
#include <vector>

#include "platform/services/INotificationService.h"

namespace tw {

// Notifications on a desktop: each call is an info line and one JSON Lines record in
// "notifications.jsonl" in the data folder; the pending ones are kept for inspection.
class DesktopNotificationService : public INotificationService {
 public:
  static constexpr const char* kFileName = "notifications.jsonl";

  struct Pending {
    std::string title;
    std::string text;
    DateTime fireTime;
    NotificationOptions options;
  };

  void RegisterChannel(std::string_view id, std::string_view name, std::string_view description = {},
                       int importance = 3) override;
  void Schedule(std::string_view title, std::string_view text, DateTime fireTime,
                const NotificationOptions& options = {}) override;
  void CancelAll() override;

  const std::vector<Pending>& Scheduled() const { return scheduled_; }
  const std::vector<std::string>& Channels() const { return channels_; }

 private:
  std::vector<Pending> scheduled_;
  std::vector<std::string> channels_;
};

}  // namespace tw
