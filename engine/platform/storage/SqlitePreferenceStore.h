#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

// The preference store on SQLite: one table, key -> int or text. Every set runs one prepared
// statement in autocommit mode with full sync, so it is on disk when the call returns true and a
// crash loses nothing already set. Reads are served from a copy loaded at open (the game reads
// keys every frame); the file is only ever written by this store.
//
// A set that cannot reach the file (the file locked by another process past the busy timeout,
// a read-only file, a full disk) answers false and is kept as pending: every later write and the
// close try the pending ones first, so the file catches up with the copy in memory as soon as it
// can.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  struct Options {
    // How long one statement waits for another process's lock.
    int busyTimeoutMs = 2000;
    // Opening tries this often while the file is busy or locked.
    int openAttempts = 3;
    // A write is tried this often while the file is busy or locked before it is left pending.
    int writeAttempts = 2;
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

  const std::filesystem::path& FilePath() const { return path_; }
  // How many writes failed to reach the file since it was opened.
  int FailedWrites() const { return failedWrites_; }
  // Changes in memory that have not reached the file yet.
  size_t PendingWrites() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }
  // Tries the pending changes now; true when none is left.
  bool FlushPending();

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
  // One statement with retries while busy: SQLITE_DONE or the failure's code.
  int Step(sqlite3_stmt* statement);
  int WriteValue(std::string_view key, const std::optional<MemoryPreferenceStore::Value>& value);
  int WriteDeleteAll();
  // Runs a change after the pending ones; a change that fails joins them.
  bool Write(std::string_view key, std::optional<MemoryPreferenceStore::Value> value);
  void ReportFailure(std::string_view key, int rc);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setText_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  Options options_;
  MemoryPreferenceStore cache_;
  // Key -> value to store, or nullopt to delete; a pending delete-all runs before them.
  std::map<std::string, std::optional<MemoryPreferenceStore::Value>, std::less<>> pending_;
  bool pendingDeleteAll_ = false;
  bool failing_ = false;
  int failedWrites_ = 0;
};

}  // namespace tw
