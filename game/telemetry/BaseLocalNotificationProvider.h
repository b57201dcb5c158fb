#pragma once
#include <string>

#include "telemetry/LocalNotificationData.h"

namespace tw {

// The designer's texts and icons of one kind of reminder.
class BaseLocalNotificationProvider {
 public:
  std::string _smallIcon;
  std::string _largeIcon;
  std::string _title;
  std::string _text;

  virtual ~BaseLocalNotificationProvider() = default;

 protected:
  // A record with the four texts and no fire time.
  LocalNotificationData CreateNotificationInternal() const;
};

// Asked at every focus loss, whatever the day.
class MandatoryLocalNotificationProvider : public BaseLocalNotificationProvider {
 public:
  // False when there is nothing to remind of.
  virtual bool CreateNotification(LocalNotificationData& out) const = 0;
};

// A reminder of the day plan: at `_timeHours` hours after midnight of the day it is asked for.
class ScheduleLocalNotificationProvider : public BaseLocalNotificationProvider {
 public:
  int _timeHours = 0;

  // False when there is nothing to remind of on that day.
  virtual bool CreateNotification(DateTime date, LocalNotificationData& out) const;
};

}  // namespace tw
