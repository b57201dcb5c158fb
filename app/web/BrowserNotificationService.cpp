/*
 * Sends each reminder to the inherited desktop schedule and then to a hook on the page, and
 * cancels in the same order; a missing page hook is skipped.
 */
#include "app/web/BrowserNotificationService.h"

#include <emscripten.h>

#include <string>

#include "platform/clock/Clock.h"
#include "platform/clock/TimeSpan.h"

namespace tw::app {
namespace {

EM_JS(void, tw_schedule_reminder, (const char* title, const char* text, double delayMs), {
  if (Module.twScheduleReminder) Module.twScheduleReminder(UTF8ToString(title), UTF8ToString(text), delayMs);
});

EM_JS(void, tw_cancel_reminders, (), {
  if (Module.twCancelReminders) Module.twCancelReminders();
});

}  // namespace

void BrowserNotificationService::Schedule(std::string_view title, std::string_view text, DateTime fireTime,
                                          const NotificationOptions& options) {
  DesktopNotificationService::Schedule(title, text, fireTime, options);
  // Negative when the fire time has already passed; the page gets that value unchanged.
  const double delayMs =
      static_cast<double>(fireTime.Ticks() - Clock::Get().Now().Ticks()) / static_cast<double>(TimeSpan::kTicksPerMillisecond);
  // A string_view need not end in a zero byte, so temporary strings supply one; they outlive the
  // call, and UTF8ToString makes its own copies.
  tw_schedule_reminder(std::string(title).c_str(), std::string(text).c_str(), delayMs);
}

void BrowserNotificationService::CancelAll() {
  DesktopNotificationService::CancelAll();
  tw_cancel_reminders();
}

}  // namespace tw::app
