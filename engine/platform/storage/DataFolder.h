#pragma once
#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/RegularFile.h"

namespace tw {

// A file of the data folder kept open for appending, for records written often (JSON Lines):
// opened at its first line and kept open, and an Append copies its text into a buffer the file gets when the buffer fills
// and at Write (the engine's timer, pause and quit), so a record costs no system call and no
// allocation. Closed (the buffer written) when dropped.
class AppendFile {
 public:
  static constexpr size_t kBufferBytes = 16u << 10;

  AppendFile() = default;
  ~AppendFile();
  AppendFile(AppendFile&& o) noexcept;
  AppendFile& operator=(AppendFile&& o) noexcept;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // False (with an error line) when the text could not be written (the file could not be opened:
  // the next Append tries again).
  bool Append(std::string_view text);
  // Hands the buffered text to the file (no disk flush); false with an error line on failure.
  bool Write();
  // The plain name in the data folder.
  const std::string& FileName() const { return fileName_; }

 private:
  friend class DataFolder;
  bool Open();
  void Close();
  int fd_ = -1;
  std::string fileName_;
  std::filesystem::path path_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
};

// The persistent data folder of the run (EngineOptions::dataDir) and whole-file access to the
// files in it. File names are plain names ("Statistics.json"): a name with a path separator or
// ".." is refused with an error line, so game data can never reach outside the folder.
// Without a folder (an empty path) nothing is read or written.
class DataFolder {
 public:
  // The current engine's data folder.
  DataFolder();
  explicit DataFolder(std::filesystem::path path);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  // The current engine's service.
  static DataFolder& Get();

  const std::filesystem::path& Path() const { return path_; }
  bool Available() const { return !path_.empty(); }

  static bool IsPlainName(std::string_view fileName);
  // The file's path in the folder; empty, with an error line, for a name that is not plain.
  std::filesystem::path FullPath(std::string_view fileName) const;
  bool Exists(std::string_view fileName) const;
  // The largest file ReadText reads; save files are far smaller.
  static constexpr size_t kMaxFileBytes = 16u << 20;
  // The whole file into `out`, only if it is a regular file of at most kMaxFileBytes. The result
  // says why not otherwise (no line is written: the caller knows what the file is for).
  FileReadResult Read(std::string_view fileName, std::string& out) const;
  // The same as a yes or no: false when it is missing (no line) or cannot be read (error line).
  bool ReadText(std::string_view fileName, std::string& out) const;
  // Replaces the whole file: writes a new temporary file (created exclusively, never through a
  // link) in the same folder and renames it over the old one, so a killed process leaves the old
  // file or the new one, never half of one. The disk flush waits for the next Sync (the engine's
  // pause, focus loss and quit), so a save in the middle of play never stalls a frame; a power
  // cut may lose the saves since. False with an error line when the file could not be written;
  // the old file is then untouched.
  bool WriteText(std::string_view fileName, std::string_view text);
  // Appends to the file (log-like files such as JSON Lines; not atomic) through the folder's
  // kept-open AppendFile of that name. Only a regular file is appended to; a symbolic link or a
  // FIFO at the name is refused with an error line.
  bool AppendText(std::string_view fileName, std::string_view text);
  // The folder's AppendFile of the name, made on first use (a file appended to often is best made
  // before play: its first line then allocates nothing) and opened at its first line; nullptr
  // for a name that is not plain or without a folder. The pointer stays good while the folder
  // lives and the file is not removed.
  AppendFile* Appender(std::string_view fileName);
  // Every AppendFile's buffer to its file (no disk flush).
  void WriteAppended();
  // WriteAppended, then flushes to disk every file WriteText replaced since the last Sync, and
  // the folder.
  void Sync();
  // On: WriteText hands its saves to a thread of the folder's own and returns at once, so a frame
  // never waits for the file system (a later save of a file still waiting replaces it). Reads,
  // removals, Sync and the folder's end wait for the saves queued before them; a save that fails
  // there is logged at the folder's next call. Off (the default, and the web page's, which has no
  // threads): WriteText has written the file when it returns.
  void WriteInBackground(bool on);
  // Disk flushes (fsync) the folder has made since it was made.
  int SyncCount() const { return syncCount_; }
  // Deletes the file; true when it is gone afterwards.
  bool Remove(std::string_view fileName);
  // Keeps a damaged file for inspection while a fresh one takes its place: renames it to
  // AsideName(fileName), which never replaces an earlier copy. True when it was moved; `movedTo`
  // gets the new name.
  bool MoveAside(std::string_view fileName, std::string* movedTo = nullptr);
  // The copies MoveAside made of `fileName`, oldest first.
  std::vector<std::string> AsideCopies(std::string_view fileName) const;
  // Refuses every later write of the file in this run (with an error line), so a file that is
  // there but could not be read is not replaced by a fresh record.
  void Hold(std::string_view fileName);
  bool IsHeld(std::string_view fileName) const { return held_.count(std::string(fileName)) > 0; }

  // Moves `file` aside in its own folder as "<name>.corrupt-<UTC time>[-n]" (the engine's clock),
  // a name no copy has yet, so copies sort by time and none is ever overwritten. The new path, or
  // empty (errno set) when it could not be moved. `stamp` reuses a time stamp (the side files of
  // one store share their main file's).
  static std::filesystem::path SetAside(const std::filesystem::path& file, std::string* stamp = nullptr);
  // "20261224T090524Z": the engine clock's universal time (the system clock without an engine).
  static std::string AsideStamp();

  // Whether `name` is one of WriteText's temporary files for `fileName`.
  static bool IsTempName(std::string_view fileName, std::string_view name);
  // Tests: stop the next writes just before the rename, as a crash there would (the temporary
  // file stays, the old file is untouched, WriteText answers false).
  void SimulateCrashBeforeRename(bool on) { crashBeforeRename_ = on; }
  // Tests: reads of files that exist fail, as a disk error would (error line).
  void SimulateReadFailure(bool on) { SimulateReadError(on ? EIO : 0); }
  // Tests: reads of files that exist fail with this errno (EACCES: a permission error); 0 stops.
  void SimulateReadError(int error) { readError_ = error; }

 private:
  class Writer;
  bool CheckAvailable() const;
  // The whole-file save itself, with no log line (the save thread runs it too): false with
  // `failure` set to the line to log (empty for a simulated crash).
  bool Replace(std::string_view fileName, const std::filesystem::path& full, std::string_view text,
               std::string& failure);
  void WaitForWrites() const;
  void ReportWriterFailures();
  // Writes the buffered lines of `fileName`, so a read sees every line appended so far.
  void WriteAppendedOf(std::string_view fileName) const;
  std::filesystem::path path_;
  std::vector<std::unique_ptr<AppendFile>> appenders_;
  // Files replaced since the last Sync; names whose stale temporary files were cleared this run.
  std::vector<std::string> unsynced_;
  std::set<std::string, std::less<>> tempsCleared_;
  int syncCount_ = 0;
  // Last, so it stops before what it uses goes.
  std::unique_ptr<Writer> writer_;
  bool crashBeforeRename_ = false;
  int readError_ = 0;
  unsigned tempCounter_ = 0;
  std::set<std::string> held_;
  mutable bool warnedUnavailable_ = false;
};

// The application's per-user data folder: $XDG_DATA_HOME/<applicationName>, else
// ~/.local/share/<applicationName>; empty when neither variable gives an absolute path or the
// name is not a plain file name.
std::filesystem::path DefaultDataFolder(std::string_view applicationName);

}  // namespace tw
