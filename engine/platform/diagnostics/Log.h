#pragma once
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace tw {

// Debug lines are for developers chasing a problem: kept out of stderr and the log file unless
// asked for, always seen by a capture.
enum class LogLevel { Info, Warning, Error, Debug };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The debug log. The game's log lines are behaviour, so tests can capture them.
// Lines go to stderr (unless quiet) and to a log file in the data folder when one is opened.
class Log {
 public:
  static Log& Get();
  ~Log();

  void Write(LogLevel level, std::string_view text);
  // Appends to the log file at `path`. Only a regular file is used: a FIFO (which would block)
  // or a symbolic link there is refused with a warning and the run logs without a file.
  void OpenFile(const std::filesystem::path& path);
  // The log file's size limit: past it the file is renamed to "<name>.1" (replacing the older
  // one) and a new file is started, so the log never holds more than about twice the limit.
  static constexpr size_t kDefaultFileLimit = 4u << 20;
  void SetFileLimit(size_t bytes) { fileLimit_ = bytes; }
  void SetEcho(bool echoToStderr) { echo_ = echoToStderr; }
  // Only warnings and errors reach stderr when set (info still goes to the file and capture).
  void SetQuietInfo(bool quiet) { quietInfo_ = quiet; }
  // Debug lines reach stderr and the file only when set.
  void SetShowDebug(bool show) { showDebug_ = show; }

  void StartCapture() {
    capturing_ = true;
    captured_.clear();
  }
  // Keeping a copy of each line allocates; writing one does not.
  void StopCapture() { capturing_ = false; }
  const std::vector<LogLine>& Captured() const { return captured_; }
  bool Contains(std::string_view text, LogLevel level) const;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void ClearCaptured() { captured_.clear(); }

 private:
  void Rotate();
  std::FILE* file_ = nullptr;
  std::filesystem::path filePath_;
  size_t fileBytes_ = 0;
  size_t fileLimit_ = kDefaultFileLimit;
  bool echo_ = true;
  bool quietInfo_ = false;
  bool showDebug_ = false;
  bool capturing_ = false;
  std::vector<LogLine> captured_;
};

namespace detail {
// Formats on the stack (fmt's inline buffer), so a log line in the frame path allocates nothing
// unless it is unusually long.
template <class... A>
void WriteFormatted(LogLevel level, fmt::format_string<A...> f, A&&... a) {
  fmt::memory_buffer text;
  fmt::format_to(std::back_inserter(text), f, std::forward<A>(a)...);
  Log::Get().Write(level, std::string_view(text.data(), text.size()));
}
}  // namespace detail

inline void LogDebug(std::string_view text) { Log::Get().Write(LogLevel::Debug, text); }
inline void LogInfo(std::string_view text) { Log::Get().Write(LogLevel::Info, text); }
inline void LogWarning(std::string_view text) { Log::Get().Write(LogLevel::Warning, text); }
inline void LogError(std::string_view text) { Log::Get().Write(LogLevel::Error, text); }

template <class... A>
void LogDebug(fmt::format_string<A...> f, A&&... a) {
  detail::WriteFormatted(LogLevel::Debug, f, std::forward<A>(a)...);
}
template <class... A>
void LogInfo(fmt::format_string<A...> f, A&&... a) {
  detail::WriteFormatted(LogLevel::Info, f, std::forward<A>(a)...);
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... a) {
  detail::WriteFormatted(LogLevel::Warning, f, std::forward<A>(a)...);
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... a) {
  detail::WriteFormatted(LogLevel::Error, f, std::forward<A>(a)...);
}

}  // namespace tw
