#include "platform/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "platform/diagnostics/Log.h"
#include "platform/storage/DataFolder.h"

namespace tw {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kSetValue =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteKey = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";
constexpr const char* kSelectAll = "SELECT key, value FROM preferences";
// Write-ahead logging with normal sync: a commit is atomic and survives a killed process without
// any flush; only a checkpoint flushes. Automatic checkpoints are far apart (32 MB of log), so in
// play the log is flushed at pause, focus loss and quit, and still cannot grow without bound.
constexpr const char* kJournal = "PRAGMA journal_mode = WAL";
constexpr const char* kSync = "PRAGMA synchronous = NORMAL";
constexpr const char* kAutoCheckpoint = "PRAGMA wal_autocheckpoint = 8192";

// An empty view may carry no pointer; SQLite would bind that as NULL.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // SQLITE_STATIC means SQLite does not copy the text, so it must stay alive until Step has run
  // and cleared the bindings.
  sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  // The message is allocated by SQLite and must go back through its own free, after the text has
  // been copied. Freeing null does nothing.
  sqlite3_free(message);
  return false;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string& error) {
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db);
  return false;
}

bool IsBusy(int rc) {
  // Connect turns on extended codes, which carry the basic code in the low byte: 517
  // (SQLITE_BUSY_SNAPSHOT) & 0xff is 5, SQLITE_BUSY.
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Moves the store and any journal it left aside under one time stamp, so a fresh store never
// replays an old journal and the copies stay together.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
  std::string stamp;
  auto movedTo = DataFolder::SetAside(path, &stamp);
  // If the store itself cannot be moved, its journals stay too, since they belong with it.
  if (movedTo.empty()) return {};
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    auto side = path;
    side += suffix;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(side, ec))) DataFolder::SetAside(side, &stamp);
  }
  return movedTo;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& path,
                                                                   const Options& options) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // Must be taken before Connect, which creates a missing file. symlink_status does not follow
  // links, so a dangling link counts as existing and has type not_found below.
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  // SQLite would open a FIFO or a device and block on its first read.
  const auto type = std::filesystem::status(path, ec).type();
  if (existed && type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
    LogError("Preference store {} could not be opened (not a regular file); the file is left as it is", path.string());
    return nullptr;
  }

  auto store = std::make_unique<SqlitePreferenceStore>(Token{}, path, options);
  std::string error;
  int rc = SQLITE_OK;
  const int attempts = std::max(1, options.openAttempts);
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    rc = store->Connect(error);
    if (rc == SQLITE_OK) {
      // A read-only store is still returned: its values can be read, and changes stay in memory.
      if (sqlite3_db_readonly(store->db_, "main") == 1)
        LogError("Preference store {} can only be read: changes in this run will not be saved", path.string());
      return store;
    }
    // A failed Connect can leave an open handle and prepared statements behind; they are released
    // before another try or before the file is moved.
    store->Disconnect();
    // Only a lock held elsewhere can clear by waiting, so other errors end the loop at once.
    if (!IsBusy(rc)) break;
    if (attempt < attempts)
      LogWarning("Preference store {} is in use by another process ({}); trying again", path.string(), error);
  }

  if (existed && IsDamage(rc)) {
    // Only damage SQLite itself reports is set aside; the copy keeps whatever can be recovered.
    auto movedTo = MoveAside(path);
    if (movedTo.empty()) {
      LogError("Preference store {} is damaged ({}) and could not be moved aside; the file is left as it is",
               path.string(), error);
      return nullptr;
    }
    LogError("Preference store {} could not be read ({}); kept aside as {}, starting a fresh store", path.string(),
             error, movedTo.string());
    // Connect keeps an error text that is already set, so the damage message would otherwise hide
    // the reason the fresh store failed.
    error.clear();
    rc = store->Connect(error);
    if (rc == SQLITE_OK) return store;
    store->Disconnect();
    LogError("Preference store {} could not be created: {}", path.string(), error);
    return nullptr;
  }
  if (existed) {
    LogError("Preference store {} could not be opened ({}); the file is left as it is", path.string(), error);
  } else {
    LogError("Preference store {} could not be created: {}", path.string(), error);
  }
  return nullptr;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (db_ && PendingWrites() > 0) {
    // Quitting, not a frame: worth a short wait for a lock.
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    if (!Commit())
      LogError("Preference store {}: {} changes could not be saved before closing", path_.string(), PendingWrites());
  }
  Disconnect();
}

int SqlitePreferenceStore::Connect(std::string& error) {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  const auto fail = [&](int code) {
    if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return code == SQLITE_OK ? SQLITE_ERROR : code;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  // A damaged file opens fine; the first reads find out. quick_check reads every page.
  {
    sqlite3_stmt* check = nullptr;
    if (!Prepare(db_, "PRAGMA quick_check", &check, error)) return fail(sqlite3_errcode(db_));
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
      const unsigned char* verdict = sqlite3_column_text(check, 0);
      if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
        error = verdict ? reinterpret_cast<const char*>(verdict) : "integrity check failed";
        sqlite3_finalize(check);
        return SQLITE_CORRUPT;
      }
    } else {
      error = sqlite3_errmsg(db_);
      sqlite3_finalize(check);
      return fail(rc);
    }
    sqlite3_finalize(check);
  }
  if (!Exec(db_, kCreateTable, error)) return fail(sqlite3_errcode(db_));

  sqlite3_stmt* select = nullptr;
  if (!Prepare(db_, kSelectAll, &select, error)) return fail(sqlite3_errcode(db_));
  cache_.DeleteAll();
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(select, 0);
    if (!keyText) continue;
    std::string key(reinterpret_cast<const char*>(keyText), static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
          LogWarning("Preference {} holds {}, out of the int range; ignored", key, static_cast<long long>(v));
          break;
        }
        cache_.Assign(key, static_cast<int>(v));
        break;
      }
      case SQLITE_TEXT: {
        const unsigned char* t = sqlite3_column_text(select, 1);
        cache_.Assign(
            key, std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(select, 1))));
        break;
      }
      default:
        LogWarning("Preference {} holds neither an int nor text; ignored", key);
        break;
    }
  }
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return fail(rc);

  if (Prepare(db_, kSetValue, &setInt_, error) && Prepare(db_, kSetValue, &setText_, error) &&
      Prepare(db_, kDeleteKey, &deleteKey_, error) && Prepare(db_, kDeleteAll, &deleteAll_, error) &&
      Prepare(db_, "BEGIN IMMEDIATE", &begin_, error) && Prepare(db_, "COMMIT", &commit_, error) &&
      Prepare(db_, "ROLLBACK", &rollback_, error)) {
    // Only a store of this layout is switched to the log, so any other file is left as it was.
    // A file that cannot take the log (read only) keeps its rollback journal; reads work either way.
    std::string ignored;
    Exec(db_, kJournal, ignored);
    if (!Exec(db_, kSync, error) || !Exec(db_, kAutoCheckpoint, error)) return fail(sqlite3_errcode(db_));
    StartLog();
    // From here on the store is written in frames, which never wait for a lock.
    sqlite3_busy_timeout(db_, 0);
    return SQLITE_OK;
  }
  return fail(sqlite3_errcode(db_));
}

void SqlitePreferenceStore::Disconnect() {
  for (sqlite3_stmt** s : {&setInt_, &setText_, &deleteKey_, &deleteAll_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

int SqlitePreferenceStore::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

int SqlitePreferenceStore::WriteValue(const Pending& change) {
  switch (change.kind) {
    case Pending::Kind::Delete:
      BindText(deleteKey_, 1, change.key);
      return Step(deleteKey_);
    case Pending::Kind::Int:
      BindText(setInt_, 1, change.key);
      sqlite3_bind_int(setInt_, 2, change.number);
      return Step(setInt_);
    case Pending::Kind::Text:
      BindText(setText_, 1, change.key);
      BindText(setText_, 2, change.text);
      return Step(setText_);
  }
  return SQLITE_ERROR;
}

int SqlitePreferenceStore::CommitPending() {
  int rc = Step(begin_);
  if (rc != SQLITE_DONE) return rc;
  if (pendingDeleteAll_) rc = Step(deleteAll_);
  for (size_t i = 0; i < pendingCount_ && rc == SQLITE_DONE; ++i) rc = WriteValue(pending_[i]);
  if (rc == SQLITE_DONE) rc = Step(commit_);
  if (rc != SQLITE_DONE) {
    // The changes stay pending as a whole; the file keeps what it had.
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    return rc;
  }
  pendingCount_ = 0;
  pendingDeleteAll_ = false;
  ++commits_;
  return SQLITE_DONE;
}

bool SqlitePreferenceStore::Commit() {
  if (PendingWrites() == 0) return true;
  if (!db_) return false;
  const int rc = CommitPending();
  if (rc != SQLITE_DONE) {
    ReportFailure(rc);
    return false;
  }
  if (failing_) {
    failing_ = false;
    LogInfo("Preference store {}: the changes that could not be saved earlier are saved now", path_.string());
  }
  return true;
}

bool SqlitePreferenceStore::Checkpoint() {
  const bool committed = Commit();
  // Nothing new in the log since the last checkpoint: nothing to flush.
  if (!db_ || commits_ == commitsCheckpointed_) return committed;
  commitsCheckpointed_ = commits_;
  // Passive: copies what no reader still needs and never waits for one.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK) {
    ++checkpoints_;
    StartLog();
  }
  return committed;
}

void SqlitePreferenceStore::StartLog() {
  // The first write to a new or emptied log flushes the log's header; one harmless write now
  // (the schema's own version number, written back unchanged) takes that flush out of the next
  // frame.
  sqlite3_stmt* read = nullptr;
  std::string error;
  if (!Prepare(db_, "PRAGMA user_version", &read, error)) return;
  const int version = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int(read, 0) : 0;
  sqlite3_finalize(read);
  Exec(db_, fmt::format("PRAGMA user_version = {}", version).c_str(), error);
}

void SqlitePreferenceStore::ReportFailure(int rc) {
  ++failedWrites_;
  // Said once per stretch of failures, not once a frame.
  if (failing_) return;
  failing_ = true;
  if (IsBusy(rc)) {
    LogWarning("Preference store {} is busy (held by another process): changes are kept in memory and saved once it is free",
               path_.string());
  } else {
    LogError("Preference store {}: changes could not be saved: {}; they are kept in memory and tried again",
             path_.string(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  }
}

SqlitePreferenceStore::Pending& SqlitePreferenceStore::PendingFor(std::string_view key) {
  for (size_t i = 0; i < pendingCount_; ++i)
    if (pending_[i].key == key) return pending_[i];
  if (pendingCount_ == pending_.size()) pending_.emplace_back();
  Pending& change = pending_[pendingCount_++];
  change.key.assign(key.data() ? key.data() : "", key.size());
  return change;
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

bool SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  cache_.SetInt(key, value);
  Pending& change = PendingFor(key);
  change.kind = Pending::Kind::Int;
  change.number = value;
  return db_ && !failing_;
}

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  cache_.SetString(key, value);
  Pending& change = PendingFor(key);
  change.kind = Pending::Kind::Text;
  change.text.assign(value.data() ? value.data() : "", value.size());
  return db_ && !failing_;
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  PendingFor(key).kind = Pending::Kind::Delete;
  return db_ && !failing_;
}

bool SqlitePreferenceStore::DeleteAll() {
  cache_.DeleteAll();
  // Whatever was pending is wiped by this too.
  pendingCount_ = 0;
  pendingDeleteAll_ = true;
  return db_ && !failing_;
}

}  // namespace tw
