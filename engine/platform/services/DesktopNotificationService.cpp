/*
 * Stands in for system notifications by logging each request and appending it as a JSON line to a
 * file in the data folder. Channels and pending notifications are also held in memory, where
 * CancelAll empties only the pending ones. INotificationService::Get installs this service on
 * first use unless another is already there.
 */
#include "platform/services/DesktopNotificationService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFolder.h"

namespace tw {
namespace {

std::string Timestamp() { return Clock::Get().UtcNow().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'"); }

// The indent of -1 keeps a record on one line, which the line-based format needs. Titles and texts
// come from callers, and with the replace handler invalid UTF-8 becomes U+FFFD where the default
// handler would throw.
void Append(const nlohmann::json& record) {
  DataFolder::Get().AppendText(DesktopNotificationService::kFileName,
                               record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace

INotificationService& INotificationService::Get() {
  Engine& engine = Engine::Current();
  if (INotificationService* service = engine.FindService<INotificationService>()) return *service;
  return engine.Install<INotificationService>(std::make_unique<DesktopNotificationService>());
}

INotificationService& INotificationService::Install(std::unique_ptr<INotificationService> service) {
  return Engine::Current().Install<INotificationService>(std::move(service));
}

void DesktopNotificationService::RegisterChannel(std::string_view id, std::string_view name,
                                                 std::string_view description, int importance) {
  // Registering an id again leaves a single entry in channels_, but it is still logged and
  // recorded each time.
  if (std::find(channels_.begin(), channels_.end(), id) == channels_.end()) channels_.emplace_back(id);
  LogInfo("[notifications] channel {} \"{}\"", id, name);
  // The json library makes an object of this list because each element is a pair starting with a
  // string; one element of another shape would turn the whole record into an array.
  Append({{"time", Timestamp()},
          {"type", "channel"},
          {"id", id},
          {"name", name},
          {"description", description},
          {"importance", importance}});
}

void DesktopNotificationService::Schedule(std::string_view title, std::string_view text, DateTime fireTime,
                                          const NotificationOptions& options) {
  scheduled_.push_back({std::string(title), std::string(text), fireTime, options});
  LogInfo("[notifications] scheduled \"{}\" at {}", title, fireTime.ToString());
  // "time" is when the request was made, in UTC with a Z; "fireTime" is the caller's value,
  // written without a zone or milliseconds.
  Append({{"time", Timestamp()},
          {"type", "schedule"},
          {"channel", options.channelId},
          {"title", title},
          {"text", text},
          {"fireTime", fireTime.ToString("yyyy-MM-dd'T'HH:mm:ss")},
          {"smallIcon", options.smallIcon},
          {"largeIcon", options.largeIcon},
          {"number", options.number},
          {"autoCancel", options.autoCancel}});
}

void DesktopNotificationService::CancelAll() {
  scheduled_.clear();
  LogInfo("[notifications] cancelled all");
  // Earlier schedule lines stay in the file, so a reader has to apply the records in order to know
  // what is still pending.
  Append({{"time", Timestamp()}, {"type", "cancel_all"}});
}

}  // namespace tw
