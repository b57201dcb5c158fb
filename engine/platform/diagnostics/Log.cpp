/*
 * Sends each line to up to three places, stderr, the log file and the capture list, each with its
 * own filter. A null file_ means logging without a file, and fileBytes_ tracks the file's size so
 * that Write can rotate before a line would pass the limit.
 */
#include "platform/diagnostics/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/storage/RegularFile.h"

namespace tw {

Log& Log::Get() { return Engine::Current().log(); }

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::OpenFile(const std::filesystem::path& path) {
  if (file_) std::fclose(file_);
  // Cleared at once, so the warning below cannot write to a closed file.
  file_ = nullptr;
  filePath_ = path;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string error;
  const int fd = OpenRegularForAppend(path, error);
  if (fd >= 0) {
    struct stat st {};
    // The file is appended to, so what it already holds counts towards the limit.
    fileBytes_ = ::fstat(fd, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    file_ = ::fdopen(fd, "a");
    // The stream owns the descriptor only once fdopen succeeds.
    if (!file_) ::close(fd);
  }
  if (!file_) Write(LogLevel::Warning, "Could not open the log file " + path.string() + ": " + error);
}

// Needs an open file_. If reopening fails, file_ stays null and later lines skip the file.
void Log::Rotate() {
  std::fclose(file_);
  file_ = nullptr;
  auto older = filePath_;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(filePath_, older, ec);
  fileBytes_ = 0;
  std::string error;
  const int fd = OpenRegularForAppend(filePath_, error);
  if (fd >= 0) {
    file_ = ::fdopen(fd, "a");
    if (!file_) ::close(fd);
  }
}

void Log::Write(LogLevel level, std::string_view text) {
  // Indexed by LogLevel, so the order must match the enum.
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
    const size_t bytes = std::strlen(prefix) + text.size() + 1;
    // With limit 100 and 95 bytes written, "hello" as info needs 7 + 5 + 1 = 13 and rotates first.
    // An empty file takes even an oversized line.
    if (fileBytes_ > 0 && fileBytes_ + bytes > fileLimit_) Rotate();
  }
  // Tested again because Rotate may have left no file.
  if (file_) {
    std::fprintf(file_, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    std::fflush(file_);
    fileBytes_ += std::strlen(prefix) + text.size() + 1;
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
  // Adds at most 1 per line, however often the text occurs in it.
  for (auto& l : captured_) n += l.text.find(text) != std::string::npos;
  return n;
}

}  // namespace tw
