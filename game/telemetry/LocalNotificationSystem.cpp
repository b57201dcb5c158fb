/*
 * On loss of focus this asks the mandatory providers, then the remaining days of the plan, for
 * reminders, sorts the answers by fire time and hands them to the delegate; on regained focus it
 * has the delegate clear them. The plan is counted from an installation day kept in the player
 * preferences, which Awake reads or creates. Without a usable day only the mandatory reminders go
 * out.
 */
#include "telemetry/LocalNotificationSystem.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace tw {

void LocalNotificationSystem::Awake() {
  scene().DontDestroyOnLoad(gameObject());
  scheduled_.reserve(16);
  ReadInstallDate();
  // A delegate set before this point is kept, so the device's channel is not registered for a host
  // that brings its own.
  if (!_delegate) _delegate = std::make_unique<LocalNotificationsDelegateAndroid>();
}

void LocalNotificationSystem::OnEnable() { ReclaimInstance(); }

void LocalNotificationSystem::ReadInstallDate() {
  if (!PlayerPrefs::HasKey(_installDateKey)) {
    _installDate = Clock::Get().Today();
    hasInstallDate_ = true;
    PlayerPrefs::SetString(_installDateKey, std::to_string(_installDate.ToBinary()));
    return;
  }
  const std::string text = PlayerPrefs::GetString(_installDateKey);
  int64_t binary = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  DateTime date;
  // from_chars stops quietly at the first character it cannot use, so the end check is what
  // rejects text such as "12x".
  if (error != std::errc() || end != text.data() + text.size() || !DateTime::TryFromBinary(binary, date)) {
    // The stored value is left as it is; only the day plan needs it.
    LogWarning("[Local Notification] {} is \"{}\", which is no date; no day-plan reminders are scheduled",
               _installDateKey, text);
    return;
  }
  _installDate = date.Date();
  hasInstallDate_ = true;
}

void LocalNotificationSystem::OnApplicationFocus(bool focused) {
  if (focused) {
    if (_delegate) _delegate->ClearNotifications();
  } else {
    ScheduleAll();
  }
}

void LocalNotificationSystem::ScheduleAll() {
  scheduled_.clear();
  // One record serves every provider, so a field a provider leaves unset keeps the value of the
  // reminder before.
  LocalNotificationData record;
  for (const auto& provider : _mandatoryProviders) {
    if (!provider) {
      LogWarning("[Local Notification] a mandatory provider is missing; skipped");
      continue;
    }
    if (provider->CreateNotification(record)) scheduled_.push_back(record);
  }

  if (hasInstallDate_) {
    DateTime day = Clock::Get().Today();
    const int64_t days = (day.Date().Ticks() - _installDate.Ticks()) / TimeSpan::kTicksPerDay;
    if (days < 0) {
      // The device clock or time zone moved back past the installation day.
      LogWarning("[Local Notification] today is {} day(s) before the installation day; no day-plan reminders", -days);
    } else {
      // Installed on the 10th and today the 12th: days is 2, so the loop starts at entry 2 and day
      // becomes the 13th, the third day after installation. Past the plan's end the loop does not
      // run.
      for (int64_t k = days; k < static_cast<int64_t>(_schedule.size()); ++k) {
        day = day.AddDays(1);
        const auto& providers = _schedule[static_cast<size_t>(k)].Providers;
        if (providers.empty()) LogWarning("[Local Notification] day {} of the plan has no providers", k + 1);
        for (const auto& provider : providers) {
          if (!provider) {
            LogWarning("[Local Notification] a provider of day {} of the plan is missing; skipped", k + 1);
            continue;
          }
          if (provider->CreateNotification(day, record)) scheduled_.push_back(record);
        }
      }
    }
  }

  if (scheduled_.empty() || !_delegate) return;
  // A stable sort keeps reminders with equal fire times in the order they were gathered, mandatory
  // ones first.
  std::stable_sort(
      scheduled_.begin(), scheduled_.end(),
      [](const LocalNotificationData& a, const LocalNotificationData& b) { return a.FireTime < b.FireTime; });
  for (size_t i = 0; i < scheduled_.size(); ++i) {
    const LocalNotificationData& n = scheduled_[i];
    LogInfo("[Local Notification] Schedule: {}, {}, {}", n.Title, n.Text, n.FireTime.ToString());
    _delegate->ScheduleNotification(static_cast<int>(i), n);
  }
}

}  // namespace tw
