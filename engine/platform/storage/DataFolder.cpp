#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/diagnostics/Log.h"

namespace tw {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename durable: the folder's entry is on disk too.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

DataFolder::DataFolder()
    : path_(Engine::HasCurrent() ? Engine::Current().Options().dataDir : std::filesystem::path{}) {}

DataFolder& DataFolder::Get() { return Engine::Current().Service<DataFolder>(); }

bool DataFolder::IsPlainName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

bool DataFolder::CheckAvailable() const {
  if (Available()) return true;
  if (!warnedUnavailable_) {
    warnedUnavailable_ = true;
    LogWarning("No data folder for this run: save files are neither read nor written");
  }
  return false;
}

std::filesystem::path DataFolder::FullPath(std::string_view fileName) const {
  if (!IsPlainName(fileName)) {
    LogError("Refused file name \"{}\": only plain file names inside the data folder are allowed", fileName);
    return {};
  }
  return path_ / std::filesystem::path(std::string(fileName));
}

std::string DataFolder::TempName(std::string_view fileName) {
  // Appended piece by piece: GCC 12's -Wrestrict misreads `"." + std::string(...)` in release builds.
  std::string name;
  name.reserve(fileName.size() + 5);
  name += '.';
  name += fileName;
  name += ".tmp";
  return name;
}

bool DataFolder::Exists(std::string_view fileName) const {
  if (!CheckAvailable()) return false;
  auto full = FullPath(fileName);
  if (full.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(full, ec);
}

bool DataFolder::ReadText(std::string_view fileName, std::string& out) const {
  if (!CheckAvailable()) return false;
  auto full = FullPath(fileName);
  if (full.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::exists(full, ec)) return false;
  if (readFailure_) {
    LogError("Could not read {}: simulated read failure", full.string());
    return false;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    LogError("Could not read {}: {}", full.string(), ErrnoText());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    LogError("Could not read {}", full.string());
    return false;
  }
  out = std::move(text).str();
  return true;
}

bool DataFolder::WriteText(std::string_view fileName, std::string_view text) {
  if (!CheckAvailable()) return false;
  auto full = FullPath(fileName);
  if (full.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path_, ec);
  auto temp = path_ / TempName(fileName);

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    LogError("Could not save {}: {}", full.string(), ErrnoText());
    return false;
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  std::string error = ok ? std::string() : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (ok && crashBeforeRename_) return false;
  if (ok && ::rename(temp.c_str(), full.c_str()) != 0) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    LogError("Could not save {}: {}; the previous file is kept", full.string(), error);
    return false;
  }
  SyncFolder(path_);
  return true;
}

bool DataFolder::AppendText(std::string_view fileName, std::string_view text) {
  if (!CheckAvailable()) return false;
  auto full = FullPath(fileName);
  if (full.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path_, ec);
  std::ofstream out(full, std::ios::binary | std::ios::app);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) {
    LogError("Could not append to {}: {}", full.string(), ErrnoText());
    return false;
  }
  return true;
}

bool DataFolder::Remove(std::string_view fileName) {
  if (!CheckAvailable()) return false;
  auto full = FullPath(fileName);
  if (full.empty()) return false;
  std::error_code ec;
  std::filesystem::remove(full, ec);
  if (ec) {
    LogError("Could not delete {}: {}", full.string(), ec.message());
    return false;
  }
  return true;
}

bool DataFolder::MoveAside(std::string_view fileName, std::string_view suffix) {
  if (!CheckAvailable()) return false;
  auto full = FullPath(fileName);
  std::string asideName = std::string(fileName) + std::string(suffix);
  auto aside = FullPath(asideName);
  if (full.empty() || aside.empty()) return false;
  std::error_code ec;
  std::filesystem::rename(full, aside, ec);
  if (ec) {
    LogError("Could not move {} aside to {}: {}", full.string(), aside.string(), ec.message());
    return false;
  }
  return true;
}

std::filesystem::path DefaultDataFolder(std::string_view applicationName) {
  // Called before any engine (and its log) exists, so a bad name just gives no folder.
  if (!DataFolder::IsPlainName(applicationName)) return {};
  const std::filesystem::path name{std::string(applicationName)};
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / name;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / name;
  return {};
}

}  // namespace tw
