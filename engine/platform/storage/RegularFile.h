#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace tw {

// Reading and opening files that come from outside the program (save files, settings, the scene
// layout, replays) without trusting what the name points at: a FIFO must not block start-up, a
// link to a device must not be read until memory runs out.

enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, NoPermission, Failed };

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Failed;
  int error = 0;  // errno of the failure, 0 when there is none
  bool Ok() const { return status == FileReadStatus::Ok; }
  // "not found", "not a regular file", "larger than 1048576 bytes", "permission denied" ...
  std::string Describe(size_t maxBytes = 0) const;
};

// The whole of a regular file into `out` (left alone on failure). The file is opened without
// blocking (O_NONBLOCK) and checked on the open descriptor (fstat), so what is read is what was
// checked; anything but a regular file, and a file larger than maxBytes, is refused.
FileReadResult ReadRegularFile(const std::filesystem::path& path, std::string& out, size_t maxBytes);

// A descriptor for appending to a regular file, created if missing (mode 0644). Never follows a
// symbolic link at the last component and never blocks on a FIFO; -1 with `error` set otherwise.
int OpenRegularForAppend(const std::filesystem::path& path, std::string& error);

// Renames `from` to `to` only if `to` does not exist (no copy is ever replaced). False with errno
// set (EEXIST when `to` is taken).
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tw
