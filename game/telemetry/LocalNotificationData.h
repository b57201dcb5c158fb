#pragma once
#include <string>

#include "platform/clock/DateTime.h"

namespace tw {

// One reminder as the device shows it; the icons are names the device's notification service knows.
struct LocalNotificationData {
  std::string Title;
  std::string Text;
  std::string SmallIcon;
  std::string LargeIcon;
  DateTime FireTime;  // local
};

}  // namespace tw
