/*
 * Turns each analytics call into one line of JSON appended to a file named after the service.
 * BeginRecord clears the shared buffer line_ and writes the opening brace, time and type; the
 * caller adds its fields, each with a leading comma; EndRecord closes the object and appends the
 * line. These steps must run in that order, with no second record started in between, because they
 * all build the same buffer. Text from callers goes through AppendJsonString, so quotes and line
 * breaks in it cannot split a record.
 */
#include "platform/services/DesktopAnalyticsService.h"

#include <iterator>

#include <fmt/format.h>

#include "platform/clock/Clock.h"
#include "platform/diagnostics/Log.h"

namespace tw {
namespace {

constexpr const char* kStampPattern = "yyyy-MM-dd'T'HH:mm:ss.fff'Z'";

// Service names become part of a file name: keep them to safe characters.
std::string SafeFilePart(std::string_view name) {
  std::string out;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    // Works byte by byte: "user/1" becomes "user_1", and a two-byte UTF-8 letter becomes two
    // underscores.
    out.push_back(ok ? c : '_');
  }
  return out.empty() ? "default" : out;
}

// The length of the valid UTF-8 sequence at text[i], or 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = b(i);
  // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
  // byte such as 0x80 matches no case and gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  // A sequence cut short by the end of the text must be turned away here, before the loop reads
  // its remaining bytes.
  if (n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  if (n == 2 && c < 0xC2) return 0;  // overlong
  return n;
}

// `text` as a JSON string; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    switch (c) {
      case '"':
        out += "\\\"";
        ++i;
        continue;
      case '\\':
        out += "\\\\";
        ++i;
        continue;
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      default:
        break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
      fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
      ++i;
      continue;
    }
    const size_t n = Utf8Length(text, i);
    // Only one byte is skipped, so a valid character right after a bad byte is kept.
    if (n == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    out.append(text.substr(i, n));
    i += n;
  }
  out.push_back('"');
}

void AppendJsonValue(std::string& out, const AnalyticsValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) {
    AppendJsonString(out, *s);
  } else if (const auto* i = std::get_if<int>(&value)) {
    fmt::format_to(std::back_inserter(out), "{}", *i);
  } else if (const auto* d = std::get_if<double>(&value)) {
    // JSON has no infinity or NaN.
    if (*d == *d && *d - *d == 0) {
      // Only finite values get here: NaN differs from itself, and infinity minus infinity is NaN,
      // which is not 0.
      fmt::format_to(std::back_inserter(out), "{}", *d);
    } else {
      out += "null";
    }
  }
}

}  // namespace

DesktopAnalyticsService::DesktopAnalyticsService(std::string serviceName)
    : serviceName_(std::move(serviceName)), fileName_("analytics_" + SafeFilePart(serviceName_) + ".jsonl") {
  // Room for ordinary records up front; a longer one still works, the buffer just grows.
  line_.reserve(1024);
  stamp_.reserve(32);
  DataFolder::Get().Appender(fileName_);
}

void DesktopAnalyticsService::BeginRecord(std::string_view type) {
  line_.clear();
  Clock::Get().UtcNow().Format(kStampPattern, stamp_);
  line_ += "{\"time\":";
  AppendJsonString(line_, stamp_);
  line_ += ",\"type\":";
  AppendJsonString(line_, type);
}

void DesktopAnalyticsService::EndRecord() {
  line_ += "}\n";
  DataFolder::Get().AppendText(fileName_, line_);
}

std::string_view DesktopAnalyticsService::AppendParameters(const AnalyticsParameters& parameters) {
  // An array keeps the parameters in the order they were given.
  const size_t start = line_.size();
  line_.push_back('[');
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) line_.push_back(',');
    line_ += "{\"name\":";
    AppendJsonString(line_, parameters[i].name);
    line_ += ",\"value\":";
    AppendJsonValue(line_, parameters[i].value);
    line_.push_back('}');
  }
  line_.push_back(']');
  // The view points into line_, so it is good only until the next append. LogEvent therefore logs
  // it before calling EndRecord.
  return std::string_view(line_).substr(start);
}

void DesktopAnalyticsService::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  ++eventCount_;
  BeginRecord("event");
  line_ += ",\"name\":";
  AppendJsonString(line_, name);
  line_ += ",\"parameters\":";
  const std::string_view params = AppendParameters(parameters);
  if (verbose_) LogInfo("[analytics:{}] event {} {}", serviceName_, name, params);
  EndRecord();
}

void DesktopAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  BeginRecord("user_property");
  line_ += ",\"name\":";
  AppendJsonString(line_, name);
  line_ += ",\"value\":";
  AppendJsonString(line_, value);
  if (verbose_) LogInfo("[analytics:{}] user property {} = {}", serviceName_, name, value);
  EndRecord();
}

void DesktopAnalyticsService::SetKey(std::string_view key) {
  key_ = std::string(key);
  BeginRecord("key");
  // The file gets a fixed marker and the log only the key's length. Unlike the other calls, the
  // info line is written even when verbose_ is off.
  line_ += ",\"key\":\"<redacted>\"";
  LogInfo("[analytics:{}] key set (<redacted>, {} characters)", serviceName_, key.size());
  EndRecord();
}

}  // namespace tw
