#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/JsonRecord.h"

namespace tw {

// The designer's reminders (the settings asset "LocalNotificationSettings"): each provider names
// its kind, which the scene assembly turns into the provider that decides whether it has
// something to remind of ("building_timer" for the mandatory list; "schedule", "upgrade" and
// "zone_unlock" for the day plan).
struct LocalNotificationProviderData {
  std::string kind;
  std::string smallIcon;
  std::string largeIcon;
  std::string title;
  std::string text;
  int timeHours = 0;  // hours after midnight (day plan only)
};
TW_RECORD(LocalNotificationProviderData, kind, smallIcon, largeIcon, title, text, timeHours)

struct LocalNotificationDayData {
  std::vector<LocalNotificationProviderData> providers;
};
TW_RECORD(LocalNotificationDayData, providers)

struct LocalNotificationSettings {
  static constexpr std::string_view kAssetKind = "LocalNotificationSettings";
  static constexpr const char* kResourceName = "LocalNotificationSettings";
  std::vector<LocalNotificationProviderData> mandatoryProviders;
  // Entry k: the (k + 1)-th day after the installation day.
  std::vector<LocalNotificationDayData> schedule;
};
TW_RECORD(LocalNotificationSettings, mandatoryProviders, schedule)

}  // namespace tw
