#include "platform/services/DesktopAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "platform/clock/Clock.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/DataFolder.h"

namespace tw {
namespace {

std::string Timestamp() { return Clock::Get().UtcNow().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'"); }

std::string Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Service names become part of a file name: keep them to safe characters.
std::string SafeFilePart(std::string_view name) {
  std::string out;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    out.push_back(ok ? c : '_');
  }
  return out.empty() ? "default" : out;
}

}  // namespace

DesktopAnalyticsService::DesktopAnalyticsService(std::string serviceName)
    : serviceName_(std::move(serviceName)), fileName_("analytics_" + SafeFilePart(serviceName_) + ".jsonl") {}

void DesktopAnalyticsService::Append(const std::string& jsonLine) {
  DataFolder::Get().AppendText(fileName_, jsonLine + "\n");
}

void DesktopAnalyticsService::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  ++eventCount_;
  // An array keeps the parameters in the order they were given.
  nlohmann::json params = nlohmann::json::array();
  for (const auto& p : parameters) {
    nlohmann::json value;
    std::visit([&](const auto& v) { value = v; }, p.value);
    params.push_back({{"name", p.name}, {"value", value}});
  }
  nlohmann::json record = {{"time", Timestamp()}, {"type", "event"}, {"name", name}, {"parameters", params}};
  LogInfo("[analytics:{}] event {} {}", serviceName_, name, Dump(params));
  Append(Dump(record));
}

void DesktopAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  nlohmann::json record = {{"time", Timestamp()}, {"type", "user_property"}, {"name", name}, {"value", value}};
  LogInfo("[analytics:{}] user property {} = {}", serviceName_, name, value);
  Append(Dump(record));
}

void DesktopAnalyticsService::SetKey(std::string_view key) {
  key_ = std::string(key);
  nlohmann::json record = {{"time", Timestamp()}, {"type", "key"}, {"key", "<redacted>"}};
  LogInfo("[analytics:{}] key set (<redacted>, {} characters)", serviceName_, key.size());
  Append(Dump(record));
}

}  // namespace tw
