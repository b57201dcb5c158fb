/*
 * Opens, reads and renames files by path, judging each opened file by its descriptor rather than
 * by its name. Reading goes through open, fstat and a bounded loop, with errno values sorted into
 * a status that can later be put into words. Appending makes the same regular-file check but hands
 * the open descriptor to the caller, who must close it. Renaming tries three methods in turn,
 * moving on only when the file system lacks the previous one.
 */
#include "platform/storage/RegularFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tw {
namespace {

FileReadResult Fail(FileReadStatus status, int error = 0) { return {status, error}; }

// ENOTDIR counts as missing because a parent in the path is not a folder, so nothing can exist
// below it.
FileReadStatus StatusOfErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileReadStatus::Missing;
    case EACCES:
    case EPERM:
      return FileReadStatus::NoPermission;
    default:
      return FileReadStatus::Failed;
  }
}

// Owns the descriptor so that every early return closes it; copying is deleted because two owners
// would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string FileReadResult::Describe(size_t maxBytes) const {
  switch (status) {
    case FileReadStatus::Ok:
      return "read";
    case FileReadStatus::Missing:
      return "not found";
    case FileReadStatus::NotRegular:
      return "not a regular file";
    case FileReadStatus::TooLarge:
      // Zero means the caller gave no limit to quote.
      return maxBytes ? "larger than " + std::to_string(maxBytes) + " bytes" : "too large";
    case FileReadStatus::NoPermission:
      return std::string("no permission to read it (") + std::strerror(error ? error : EACCES) + ")";
    case FileReadStatus::Failed:
      return error ? std::strerror(error) : "read error";
  }
  return "read error";
}

FileReadResult ReadRegularFile(const std::filesystem::path& path, std::string& out, size_t maxBytes) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int e = errno;
    return Fail(StatusOfErrno(e), e);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Fail(FileReadStatus::Failed, errno);
  if (!S_ISREG(st.st_mode)) return Fail(FileReadStatus::NotRegular);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return Fail(FileReadStatus::TooLarge);

  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // A file that grows while it is read is still held to the limit: read one byte past it.
  for (;;) {
    // With maxBytes 100 and a 40-byte file, the buffer grows from 40 to min(101, 4136) = 101;
    // filling all 101 proves the file is too large, while a read of 0 ends the loop.
    if (got == text.size()) {
      if (text.size() > maxBytes) return Fail(FileReadStatus::TooLarge);
      text.resize(std::min(maxBytes + 1, text.size() + 4096));
    }
    ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0) {
      // A signal interrupted the read before any data came; the same offset is tried again.
      if (errno == EINTR) continue;
      return Fail(FileReadStatus::Failed, errno);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > maxBytes) return Fail(FileReadStatus::TooLarge);
  text.resize(got);
  out = std::move(text);
  return {FileReadStatus::Ok, 0};
}

int OpenRegularForAppend(const std::filesystem::path& path, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    // ENXIO: a FIFO nobody reads.
    error = errno == ELOOP ? "it is a symbolic link" : errno == ENXIO ? "not a regular file" : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  // A FIFO that has a reader opens without error, so it is caught here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return -1;
  }
  // Blocking again for the writes themselves: the file is a plain file.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two mean the flag or call is unsupported; any other error, such as EEXIST, is the
  // final answer.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // File systems without RENAME_NOREPLACE: a hard link fails when the name is taken.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno != EMLINK && errno != EPERM && errno != ENOTSUP && errno != ENOSYS) return false;
  // No hard links either (the browser's in-memory files, where this page is the folder's only
  // writer): the name is tested, then taken.
  struct stat st {};
  // lstat does not follow links, so even a dangling symbolic link counts as a taken name.
  if (::lstat(to.c_str(), &st) == 0 || errno != ENOENT) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace tw
