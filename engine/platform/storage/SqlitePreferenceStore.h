#pragma once
#include <filesystem>
#include <vector>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

// The preference store on SQLite: one table, key -> int or text. A set is kept once its frame
// has ended: the sets of a frame wait in memory and Commit (the engine's end of frame) writes them
// in one transaction to the write-ahead log, with no disk flush, so a killed process loses
// nothing committed; Checkpoint (pause, focus loss, quit) flushes the log into the file, the only
// time the store syncs, so a power cut may lose the moments since. Reads are served from a copy
// loaded at open (the game reads keys every frame); the file is only ever written by this store.
//
// A commit never waits for another process: with the file locked it answers false at once, says
// once that the store is busy and keeps the changes in memory; the next commit tries them again.
// A read-only file or a full disk is handled the same way.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  struct Options {
    // How long opening and the last commit at close wait for another process's lock (the
    // commits of a frame never wait).
    int busyTimeoutMs = 2000;
    // Opening tries this often while the file is busy or locked.
    int openAttempts = 3;
  };

  // Opens or creates the store at `path`. Only a file that SQLite itself finds damaged (not a
  // database, or corrupt) is moved aside, as "<name>.corrupt-<UTC time>[-n]" next to it (never
  // over an earlier copy; its journal files go with it), and a fresh store is made in its place.
  // Anything else that stops the open (the file locked by another process after every attempt, no
  // permission, an I/O error, a database of another layout) leaves the file as it is and answers
  // nullptr, with an error line: the caller then runs on a memory store for this run.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path, const Options& options);
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path) {
    return Open(path, Options{});
  }
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  bool SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;

  // Writes the changes made since the last commit in one transaction, without waiting for a lock
  // and without a disk flush; true when none is left pending.
  bool Commit() override;
  // Commits, then copies the write-ahead log into the file with a disk flush (never waiting for
  // another process's readers); nothing when no commit came since the last checkpoint.
  bool Checkpoint() override;

  const std::filesystem::path& FilePath() const { return path_; }
  // How many commits failed to reach the file since it was opened.
  int FailedWrites() const { return failedWrites_; }
  // Changes in memory that have not reached the file yet.
  size_t PendingWrites() const { return pendingCount_ + (pendingDeleteAll_ ? 1 : 0); }
  // Transactions written and checkpoints run since the store was opened (a checkpoint is the one
  // step that flushes to disk).
  int Commits() const { return commits_; }
  int Checkpoints() const { return checkpoints_; }

 private:
  struct Token {};

 public:
  // Only Open makes stores; the token keeps the constructor out of other hands.
  SqlitePreferenceStore(Token, std::filesystem::path path, Options options)
      : path_(std::move(path)), options_(options) {}

 private:
  // Opens the file and loads it: SQLITE_OK, or the SQLite code of the failure with `error` set
  // (SQLITE_CORRUPT also when the integrity check finds damage).
  int Connect(std::string& error);
  void Disconnect();
  // A change waiting for the next commit. The entries are reused, so a frame's sets allocate
  // nothing once their keys have been seen.
  struct Pending {
    enum class Kind { Int, Text, Delete };
    std::string key;
    Kind kind = Kind::Int;
    int number = 0;
    std::string text;
  };
  Pending& PendingFor(std::string_view key);
  // One statement: SQLITE_DONE or the failure's code.
  int Step(sqlite3_stmt* statement);
  int WriteValue(const Pending& change);
  int CommitPending();
  void StartLog();
  void ReportFailure(int rc);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setText_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  Options options_;
  MemoryPreferenceStore cache_;
  // The first pendingCount_ entries are the changes since the last commit, one per key; a pending
  // delete-all runs before them.
  std::vector<Pending> pending_;
  size_t pendingCount_ = 0;
  bool pendingDeleteAll_ = false;
  bool failing_ = false;
  int failedWrites_ = 0;
  int commits_ = 0;
  int checkpoints_ = 0;
  int commitsCheckpointed_ = 0;
};

}  // namespace tw
