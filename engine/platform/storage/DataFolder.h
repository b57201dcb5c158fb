#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

// The persistent data folder of the run (EngineOptions::dataDir) and whole-file access to the
// files in it. File names are plain names ("Statistics.json"): a name with a path separator or
// ".." is refused with an error line, so game data can never reach outside the folder.
// Without a folder (an empty path) nothing is read or written.
class DataFolder {
 public:
  // The current engine's data folder.
  DataFolder();
  explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}
  // The current engine's service.
  static DataFolder& Get();

  const std::filesystem::path& Path() const { return path_; }
  bool Available() const { return !path_.empty(); }

  static bool IsPlainName(std::string_view fileName);
  // The file's path in the folder; empty, with an error line, for a name that is not plain.
  std::filesystem::path FullPath(std::string_view fileName) const;
  bool Exists(std::string_view fileName) const;
  // The whole file into `out`. False when it is missing (no line) or cannot be read (error line).
  bool ReadText(std::string_view fileName, std::string& out) const;
  // Replaces the whole file: writes a temporary file in the same folder, syncs it to disk and
  // renames it over the old one, so a crash leaves the old file or the new one, never half of one.
  // False with an error line when the file could not be written; the old file is then untouched.
  bool WriteText(std::string_view fileName, std::string_view text);
  // Appends to the file (log-like files such as JSON Lines; not atomic).
  bool AppendText(std::string_view fileName, std::string_view text);
  // Deletes the file; true when it is gone afterwards.
  bool Remove(std::string_view fileName);
  // Renames the file to fileName + suffix (replacing an older one) so a damaged file is kept for
  // inspection while a fresh one takes its place. True when it was moved.
  bool MoveAside(std::string_view fileName, std::string_view suffix = ".corrupt");

  // The temporary file WriteText goes through for `fileName`.
  static std::string TempName(std::string_view fileName);
  // Tests: stop the next writes just before the rename, as a crash there would (the temporary
  // file stays, the old file is untouched, WriteText answers false).
  void SimulateCrashBeforeRename(bool on) { crashBeforeRename_ = on; }
  // Tests: reads of files that exist fail, as a disk or permission error would (error line).
  void SimulateReadFailure(bool on) { readFailure_ = on; }

 private:
  bool CheckAvailable() const;
  std::filesystem::path path_;
  bool crashBeforeRename_ = false;
  bool readFailure_ = false;
  mutable bool warnedUnavailable_ = false;
};

// The application's per-user data folder: $XDG_DATA_HOME/<applicationName>, else
// ~/.local/share/<applicationName>; empty when neither variable gives an absolute path or the
// name is not a plain file name.
std::filesystem::path DefaultDataFolder(std::string_view applicationName);

}  // namespace tw
