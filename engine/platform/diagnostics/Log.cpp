#include "platform/diagnostics/Log.h"

#include "platform/core/Engine.h"

namespace tw {

Log& Log::Get() { return Engine::Current().log(); }

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::OpenFile(const std::filesystem::path& path) {
  if (file_) std::fclose(file_);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) Write(LogLevel::Warning, "Could not open the log file " + path.string());
}

void Log::Write(LogLevel level, std::string_view text) {
  static constexpr const char* kPrefix[] = {"[info] ", "[warning] ", "[error] ", "[debug] "};
  const char* prefix = kPrefix[static_cast<int>(level)];
  if (level == LogLevel::Debug && !showDebug_) {
    if (capturing_) captured_.push_back({level, std::string(text)});
    return;
  }
  if (echo_ && !(quietInfo_ && level == LogLevel::Info)) {
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  if (file_) {
    std::fprintf(file_, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    std::fflush(file_);
  }
  if (capturing_) captured_.push_back({level, std::string(text)});
}

bool Log::Contains(std::string_view text, LogLevel level) const {
  for (auto& l : captured_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

bool Log::Contains(std::string_view text) const { return Count(text) > 0; }

int Log::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : captured_) n += l.text.find(text) != std::string::npos;
  return n;
}

}  // namespace tw
