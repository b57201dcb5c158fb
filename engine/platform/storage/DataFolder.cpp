/*
 * Keeps a run's files in one folder, by two separate paths. A whole-file save goes from WriteText
 * to Replace, either directly or through Writer's queue and thread, and its name waits in
 * unsynced_ until Sync flushes it to disk. Appended text gathers in the buffer of an AppendFile
 * owned by the folder and reaches the file at Write. Calls that read, remove or move a file first
 * wait for queued saves, so they act on the newest content. The lists of appenders, unsynced names
 * and held names have no lock and the save thread never touches them, so a folder's methods belong
 * on one thread.
 */
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/diagnostics/Log.h"

namespace tw {
namespace {

// Reads errno as it stands, so it must run before any other call that could change it.
std::string ErrnoText() { return std::strerror(errno); }

// On false, errno holds the reason and part of the text may already be in the file.
bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // One write may take only part of the text: if it takes 4 of 10 bytes, p moves on by 4 and the
    // loop goes round again for the other 6.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Flushes a file or folder (a folder: its renames) to disk; false when it could not be opened.
bool SyncPath(const std::filesystem::path& path, int flags) {
  // With O_NOFOLLOW a symbolic link as the last part of the path fails to open, so its target is
  // not flushed in its place.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  ::fsync(fd);
  ::close(fd);
  return true;
}

}  // namespace

// The folder's save thread: takes whole-file saves in order (a later save of a file still
// waiting replaces it) and keeps the failures for the folder to log on its own thread.
class DataFolder::Writer {
 public:
  explicit Writer(DataFolder& folder) : folder_(folder), thread_([this] { Run(); }) {}
  // Saves still queued are written before the join returns, because Run leaves its loop only once
  // the queue is empty.
  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void Queue(std::string_view fileName, std::filesystem::path full, std::string_view text) {
    {
      std::lock_guard lock(mutex_);
      auto waiting = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.name == fileName; });
      // A save already being written has left jobs_, so a newer one of the same file becomes a job
      // of its own behind it and lands last. A waiting job keeps its place: with saves of a and b
      // queued, new text for a is still written before b.
      if (waiting != jobs_.end()) {
        waiting->text.assign(text.data(), text.size());
      } else {
        jobs_.push_back({std::string(fileName), std::move(full), std::string(text)});
      }
    }
    wake_.notify_all();
  }
  void WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the job taken last has left jobs_ while its file is still
    // being written, and busy_ covers that gap.
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
  }
  std::vector<std::string> TakeFailures() {
    std::lock_guard lock(mutex_);
    // Leaves an empty list behind, so each failure is logged once.
    return std::exchange(failures_, {});
  }
  bool HasFailures() {
    std::lock_guard lock(mutex_);
    return !failures_.empty();
  }

 private:
  struct Job {
    std::string name;
    std::filesystem::path full;
    std::string text;
  };
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // The condition is tested before sleeping, so a job queued before the thread got here is not
      // missed.
      wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, nothing left
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      // The file work runs without the lock, so Queue does not wait for the disk. The job was
      // moved out first because jobs_ may change meanwhile.
      lock.unlock();
      std::string failure;
      const bool ok = folder_.Replace(job.name, job.full, job.text, failure);
      lock.lock();
      busy_ = false;
      // A simulated crash fails with no text and leaves nothing to log.
      if (!ok && !failure.empty()) failures_.push_back(std::move(failure));
      if (jobs_.empty()) idle_.notify_all();
    }
  }

  DataFolder& folder_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  std::vector<std::string> failures_;
  bool busy_ = false;
  bool stop_ = false;
  // Declared last: members are initialised in this order, and Run uses the mutex, conditions,
  // queue and flags as soon as the thread starts.
  std::thread thread_;
};

DataFolder::DataFolder(std::filesystem::path path) : path_(std::move(path)) {}

// Stops the save thread while every member is still alive, since Replace uses the folder's path
// and temporary-name records.
DataFolder::~DataFolder() { WriteInBackground(false); }

void DataFolder::WriteInBackground(bool on) {
  if (on == (writer_ != nullptr)) return;
  if (on) {
    writer_ = std::make_unique<Writer>(*this);
    return;
  }
  // The order matters: failures are complete only once the thread is idle, and they are lost with
  // the Writer unless logged before the reset.
  writer_->WaitUntilIdle();
  ReportWriterFailures();
  writer_.reset();
}

void DataFolder::WaitForWrites() const {
  if (!writer_) return;
  writer_->WaitUntilIdle();
  if (writer_->HasFailures()) const_cast<DataFolder*>(this)->ReportWriterFailures();
}

void DataFolder::ReportWriterFailures() {
  if (!writer_) return;
  for (const auto& failure : writer_->TakeFailures()) LogError(failure);
}

// Without a current engine the path is empty, which makes the folder unavailable rather than an
// error.
DataFolder::DataFolder()
    : path_(Engine::HasCurrent() ? Engine::Current().Options().dataDir : std::filesystem::path{}) {}

DataFolder& DataFolder::Get() { return Engine::Current().Service<DataFolder>(); }

bool DataFolder::IsPlainName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  // Two dots in a row are refused anywhere, so "a..b" is no plain name either.
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

// Methods call this before FullPath: with an empty path_, joining would give a bare relative name,
// that is, a file in the working directory. The warning is written once per folder object.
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

bool DataFolder::IsTempName(std::string_view fileName, std::string_view name) {
  // Appended piece by piece: GCC 12's -Wrestrict misreads `"." + std::string(...)` in release builds.
  std::string prefix;
  prefix.reserve(fileName.size() + 2);
  prefix += '.';
  prefix += fileName;
  prefix += '.';
  // The length test asks for at least one character between prefix and ending, and keeps the two
  // from overlapping. For "a.json" the prefix ".a.json." has 8 characters, so a name needs 13 or
  // more; ".a.json.12-1.tmp" has 16 and passes.
  return name.size() > prefix.size() + 4 && name.substr(0, prefix.size()) == prefix &&
         name.substr(name.size() - 4) == ".tmp";
}

bool DataFolder::Exists(std::string_view fileName) const {
  if (!CheckAvailable()) return false;
  WaitForWrites();
  auto full = FullPath(fileName);
  if (full.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(full, ec);
}

void DataFolder::WriteAppendedOf(std::string_view fileName) const {
  for (const auto& file : appenders_)
    if (file->FileName() == fileName) file->Write();
}

FileReadResult DataFolder::Read(std::string_view fileName, std::string& out) const {
  if (!CheckAvailable()) return {FileReadStatus::Missing, 0};
  WriteAppendedOf(fileName);
  WaitForWrites();
  auto full = FullPath(fileName);
  if (full.empty()) return {FileReadStatus::Missing, 0};
  if (readError_ != 0) {
    std::error_code ec;
    // Looks at the entry itself without following a link, so a link to nothing also counts as
    // existing for the simulated error.
    if (std::filesystem::exists(std::filesystem::symlink_status(full, ec)))
      return {readError_ == EACCES || readError_ == EPERM ? FileReadStatus::NoPermission : FileReadStatus::Failed,
              readError_};
  }
  return ReadRegularFile(full, out, kMaxFileBytes);
}

bool DataFolder::ReadText(std::string_view fileName, std::string& out) const {
  FileReadResult r = Read(fileName, out);
  if (r.Ok()) return true;
  if (r.status != FileReadStatus::Missing)
    LogError("Could not read {}: {}", FullPath(fileName).string(), r.Describe(kMaxFileBytes));
  return false;
}

bool DataFolder::WriteText(std::string_view fileName, std::string_view text) {
  if (!CheckAvailable()) return false;
  auto full = FullPath(fileName);
  if (full.empty()) return false;
  // Checked before the name joins unsynced_ or the queue, so a refused save leaves no trace.
  if (IsHeld(fileName)) {
    LogError("Did not save {}: the file there could not be read, so it is left as it is for this run", full.string());
    return false;
  }
  // Noted once per name, and on the calling thread even when the save itself runs on the other
  // one.
  if (std::find(unsynced_.begin(), unsynced_.end(), fileName) == unsynced_.end()) unsynced_.emplace_back(fileName);
  if (writer_) {
    // Logs what went wrong in earlier saves. True below means the save was queued; its own failure
    // shows up at a later call.
    ReportWriterFailures();
    writer_->Queue(fileName, std::move(full), text);
    return true;
  }
  std::string failure;
  if (Replace(fileName, full, text, failure)) return true;
  if (!failure.empty()) LogError(failure);
  return false;
}

// Changes tempCounter_ and tempsCleared_ without a lock. That holds because WriteText calls it
// directly only when there is no Writer, so one thread at a time is in here.
bool DataFolder::Replace(std::string_view fileName, const std::filesystem::path& full, std::string_view text,
                         std::string& failure) {
  std::error_code ec;
  std::filesystem::create_directories(path_, ec);
  // A fresh name created exclusively: a file or link planted at a temporary name is never
  // written through, and two writers never share one.
  std::filesystem::path temp;
  int fd = -1;
  // For "a.json" in process 12 the first name is ".a.json.12-1.tmp". A name already taken moves on
  // to the next counter value; another error would only repeat, so it ends the loop.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    std::string name;
    name.reserve(fileName.size() + 32);
    name += '.';
    name += fileName;
    name += '.';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(++tempCounter_);
    name += ".tmp";
    temp = path_ / name;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    failure = fmt::format("Could not save {}: {}", full.string(), ErrnoText());
    return false;
  }
  bool ok = WriteAll(fd, text);
  // The text is taken before close, which may overwrite errno.
  std::string error = ok ? std::string() : ErrnoText();
  // Some file systems report a failed write only at close, so an error here also keeps the old
  // file in place.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (ok && crashBeforeRename_) {
    // As a crash would: the temporary file stays for the next run's first save to clear.
    tempsCleared_.erase(std::string(fileName));
    return false;
  }
  // Rename swaps the name in one step, and only after the text was written and the file closed, so
  // a reader finds the old file or the complete new one.
  if (ok && ::rename(temp.c_str(), full.c_str()) != 0) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    failure = fmt::format("Could not save {}: {}; the previous file is kept", full.string(), error);
    return false;
  }
  // Temporary files an interrupted save of an earlier run left behind are of no more use (this
  // run removes its own when a save fails).
  if (tempsCleared_.find(fileName) == tempsCleared_.end()) {
    tempsCleared_.emplace(fileName);
    for (auto& entry : std::filesystem::directory_iterator(path_, ec)) {
      const std::string name = entry.path().filename().string();
      if (IsTempName(fileName, name)) ::unlink(entry.path().c_str());
    }
  }
  return true;
}

void DataFolder::WriteAppended() {
  for (auto& file : appenders_) file->Write();
}

void DataFolder::Sync() {
  // Both steps come before the flush: buffered lines go to their files, and queued saves are
  // renamed into place so that the names below lead to the new content.
  WriteAppended();
  WaitForWrites();
  if (unsynced_.empty() || !Available()) return;
  for (const auto& name : unsynced_)
    if (SyncPath(path_ / name, O_RDONLY)) ++syncCount_;
  unsynced_.clear();
  // The folder comes after its files, because the renames are recorded in the folder. Two replaced
  // files thus add 3 to the count when all of them open.
  if (SyncPath(path_, O_RDONLY | O_DIRECTORY)) ++syncCount_;
}

bool DataFolder::AppendText(std::string_view fileName, std::string_view text) {
  AppendFile* file = Appender(fileName);
  return file && file->Append(text);
}

AppendFile* DataFolder::Appender(std::string_view fileName) {
  // An existing appender is returned without checking the name again, since it passed when the
  // appender was made.
  for (auto& file : appenders_)
    if (file->FileName() == fileName) return file.get();
  if (!CheckAvailable()) return nullptr;
  auto full = FullPath(fileName);
  if (full.empty()) return nullptr;
  std::error_code ec;
  std::filesystem::create_directories(path_, ec);
  // Everything the file needs is made here; its first line only opens it.
  auto file = std::make_unique<AppendFile>();
  file->fileName_ = std::string(fileName);
  file->path_ = std::move(full);
  file->buffer_ = std::make_unique<char[]>(AppendFile::kBufferBytes);
  // The list holds pointers, so when it grows the AppendFile objects stay where they are and
  // pointers handed out earlier remain good.
  appenders_.push_back(std::move(file));
  return appenders_.back().get();
}

bool AppendFile::Open() {
  if (fd_ >= 0) return true;
  if (path_.empty()) return false;
  std::string error;
  fd_ = OpenRegularForAppend(path_, error);
  if (fd_ >= 0) return true;
  LogError("Could not append to {}: {}", path_.string(), error);
  return false;
}

AppendFile::~AppendFile() { Close(); }

// The source is left with no descriptor and no used bytes, so its destructor neither writes nor
// closes what now belongs here.
AppendFile::AppendFile(AppendFile&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)),
      fileName_(std::move(o.fileName_)),
      path_(std::move(o.path_)),
      buffer_(std::move(o.buffer_)),
      used_(std::exchange(o.used_, 0)) {}

AppendFile& AppendFile::operator=(AppendFile&& o) noexcept {
  if (this != &o) {
    // This object's own buffered lines are written and its descriptor closed before the new ones
    // take their place.
    Close();
    fd_ = std::exchange(o.fd_, -1);
    fileName_ = std::move(o.fileName_);
    path_ = std::move(o.path_);
    buffer_ = std::move(o.buffer_);
    used_ = std::exchange(o.used_, 0);
  }
  return *this;
}

void AppendFile::Close() {
  // Nothing can be waiting without a descriptor, because Append copies text only after Open
  // succeeded.
  if (fd_ < 0) return;
  Write();
  ::close(fd_);
  fd_ = -1;
}

bool AppendFile::Append(std::string_view text) {
  if (!Open()) return false;
  // With 16000 bytes used, a text of 500 would pass 16384, so the buffer is written first and the
  // text then starts at 0. If that write fails, this text is not taken either.
  if (used_ + text.size() > kBufferBytes && !Write()) return false;
  // Text larger than the whole buffer goes straight to the file. The line above has emptied the
  // buffer by then, so the order of the lines is kept.
  if (text.size() > kBufferBytes) {
    if (WriteAll(fd_, text)) return true;
    LogError("Could not append to {}: {}", path_.string(), ErrnoText());
    return false;
  }
  std::memcpy(buffer_.get() + used_, text.data(), text.size());
  used_ += text.size();
  return true;
}

bool AppendFile::Write() {
  if (fd_ < 0 || used_ == 0) return true;
  const bool ok = WriteAll(fd_, std::string_view(buffer_.get(), used_));
  // A failed write drops its lines rather than growing without bound.
  used_ = 0;
  if (!ok) LogError("Could not append to {}: {}", path_.string(), ErrnoText());
  return ok;
}

bool DataFolder::Remove(std::string_view fileName) {
  if (!CheckAvailable()) return false;
  auto full = FullPath(fileName);
  if (full.empty()) return false;
  // A save still in the queue would otherwise bring the file back after its removal.
  WaitForWrites();
  // A kept-open appender would go on writing to the removed file.
  std::erase_if(appenders_, [&](const std::unique_ptr<AppendFile>& file) {
    if (file->FileName() != fileName) return false;
    // Dropping the appender closes it, and closing writes the buffer; with no used bytes there is
    // nothing to write.
    file->used_ = 0;
    return true;
  });
  std::erase(unsynced_, fileName);
  std::error_code ec;
  // A file that was not there sets no error, so removing it counts as success.
  std::filesystem::remove(full, ec);
  if (ec) {
    LogError("Could not delete {}: {}", full.string(), ec.message());
    return false;
  }
  return true;
}

std::string DataFolder::AsideStamp() {
  const DateTime now = Engine::HasCurrent() && Engine::Current().FindService<Clock>()
                           ? Engine::Current().FindService<Clock>()->UtcNow()
                           : Clock::SystemUtcNow();
  // Each part is padded with zeros to a fixed width, so sorting the stamps as text sorts them by
  // time.
  return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(),
                     now.Second());
}

std::filesystem::path DataFolder::SetAside(const std::filesystem::path& file, std::string* stamp) {
  const std::string when = stamp && !stamp->empty() ? *stamp : AsideStamp();
  // An empty stamp is filled in here, so a caller that passes the same string for the next file
  // gets the same time.
  if (stamp) *stamp = when;
  const std::string base = file.filename().string() + ".corrupt-" + when;
  for (int n = 1; n < 1000; ++n) {
    // The first try has no counter, then come "-2", "-3" and so on up to "-999".
    auto target = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
    if (RenameNoReplace(file, target)) return target;
    // Only a taken name is worth another try; for other errors errno stays set for the caller to
    // report.
    if (errno != EEXIST) return {};
  }
  errno = EEXIST;
  return {};
}

bool DataFolder::MoveAside(std::string_view fileName, std::string* movedTo) {
  if (!CheckAvailable()) return false;
  // A save still queued would otherwise land after the move and not be part of the copy set aside.
  WaitForWrites();
  auto full = FullPath(fileName);
  if (full.empty()) return false;
  auto aside = SetAside(full);
  if (aside.empty()) {
    LogError("Could not move {} aside: {}", full.string(), ErrnoText());
    return false;
  }
  if (movedTo) *movedTo = aside.filename().string();
  return true;
}

std::vector<std::string> DataFolder::AsideCopies(std::string_view fileName) const {
  std::vector<std::string> names;
  if (!Available()) return names;
  const std::string prefix = std::string(fileName) + ".corrupt-";
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(path_, ec)) {
    std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(std::move(name));
  }
  // Same-second copies carry a counter after the stamp; compare the stamp first, then the counter.
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    auto key = [&](const std::string& s) {
      std::string_view rest = std::string_view(s).substr(prefix.size());
      size_t dash = rest.find('-');
      std::string_view when = rest.substr(0, dash);
      // The counter is compared as a number, because as text "-10" would sort before "-2". A copy
      // without a counter was the first of its second and counts as 1.
      int n = dash == std::string_view::npos ? 1 : std::atoi(std::string(rest.substr(dash + 1)).c_str());
      return std::pair<std::string, int>(std::string(when), n);
    };
    return key(a) < key(b);
  });
  return names;
}

// No method takes a name out again, so the hold lasts as long as this object.
void DataFolder::Hold(std::string_view fileName) { held_.insert(std::string(fileName)); }

std::filesystem::path DefaultDataFolder(std::string_view applicationName) {
  // Called before any engine (and its log) exists, so a bad name just gives no folder.
  if (!DataFolder::IsPlainName(applicationName)) return {};
  const std::filesystem::path name{std::string(applicationName)};
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is passed over and HOME is tried. With XDG_DATA_HOME unset and HOME as
  // /home/u, the name Game gives /home/u/.local/share/Game.
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / name;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / name;
  return {};
}

}  // namespace tw
