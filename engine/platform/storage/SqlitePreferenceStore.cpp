/*
 * Keeps preferences in an SQLite table with a full copy in memory. Open connects, which checks the
 * file, loads every usable row into cache_ and prepares the write statements. Reads are then
 * answered from cache_ alone, while each change updates cache_ first and the file second. Changes
 * that fail to reach the file wait in pending_ and pendingDeleteAll_, and are written ahead of the
 * next set or key deletion, or at destruction.
 */
#include "platform/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "platform/diagnostics/Log.h"
#include "platform/storage/DataFolder.h"

namespace tw {
namespace {

// `value` has no declared type, so SQLite keeps integers and text as they were bound, and Connect
// can tell them apart by column type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
// One statement covers new and existing keys: with a row at 5, setting 7 updates that row, since
// `excluded` is the row that was offered.
constexpr const char* kSetValue =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteKey = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";
constexpr const char* kSelectAll = "SELECT key, value FROM preferences";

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
  // Last chance to save. FlushPending may succeed in part, and the count logged is what remains
  // afterwards.
  if (db_ && PendingWrites() > 0 && !FlushPending())
    LogError("Preference store {}: {} changes could not be saved before closing", path_.string(), PendingWrites());
  Disconnect();
}

// Answers SQLITE_OK only when the file is checked, the cache loaded and all four statements are
// ready. On any other code the caller must call Disconnect, as the handle may still be open.
int SqlitePreferenceStore::Connect(std::string& error) {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  const auto fail = [&](int code) {
    // Keeps a more specific text set earlier, and turns an OK code into SQLITE_ERROR so that a
    // failure can never look like success.
    if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return code == SQLITE_OK ? SQLITE_ERROR : code;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  // FULL makes SQLite sync to disk at each commit, which the promise of a durable set relies on.
  if (!Exec(db_, "PRAGMA synchronous = FULL", error)) return fail(sqlite3_errcode(db_));
  // A damaged file opens fine; the first reads find out. quick_check reads every page.
  {
    sqlite3_stmt* check = nullptr;
    if (!Prepare(db_, "PRAGMA quick_check", &check, error)) return fail(sqlite3_errcode(db_));
    rc = sqlite3_step(check);
    // A sound file yields a single row, "ok"; otherwise the rows describe problems, and the first
    // becomes the error. SQLITE_CORRUPT then lets Open set the file aside.
    if (rc == SQLITE_ROW) {
      const unsigned char* verdict = sqlite3_column_text(check, 0);
      if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
        error = verdict ? reinterpret_cast<const char*>(verdict) : "integrity check failed";
        // Finalized on every way out, because sqlite3_close refuses to close while a statement is
        // still open.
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
  // Connect can run more than once on the same object, so rows from an earlier partial load are
  // dropped.
  cache_.DeleteAll();
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(select, 0);
    if (!keyText) continue;
    // The explicit byte count keeps any NUL characters inside the key.
    std::string key(reinterpret_cast<const char*>(keyText), static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        // 2147483648 is one past the largest 32-bit int, so it is skipped rather than cut down.
        // The row stays in the file, and reads see the key as absent.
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
  // Copied before finalize, while the message still belongs to the failed step.
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return fail(rc);

  if (Prepare(db_, kSetValue, &setInt_, error) && Prepare(db_, kSetValue, &setText_, error) &&
      Prepare(db_, kDeleteKey, &deleteKey_, error) && Prepare(db_, kDeleteAll, &deleteAll_, error))
    return SQLITE_OK;
  return fail(sqlite3_errcode(db_));
}

void SqlitePreferenceStore::Disconnect() {
  // Statements go before the connection they belong to. Clearing the pointers makes a second call
  // harmless, as when Open fails and the destructor runs afterwards.
  for (sqlite3_stmt** s : {&setInt_, &setText_, &deleteKey_, &deleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Runs a bound write, repeating it only while the database is busy. Each attempt may itself wait
// up to busyTimeoutMs, so 3 attempts at 1000 ms can block for about 3 seconds.
int SqlitePreferenceStore::Step(sqlite3_stmt* statement) {
  int rc = SQLITE_ERROR;
  const int attempts = std::max(1, options_.writeAttempts);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    rc = sqlite3_step(statement);
    // Reset allows another run and keeps the bindings, so a retry writes the same values.
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || !IsBusy(rc)) break;
  }
  // Drops the pointers into the caller's text, which may be gone once this returns.
  sqlite3_clear_bindings(statement);
  return rc;
}

// No value means delete the key; this lets pending_ hold deletions beside sets.
int SqlitePreferenceStore::WriteValue(std::string_view key, const std::optional<MemoryPreferenceStore::Value>& value) {
  if (!value) {
    BindText(deleteKey_, 1, key);
    return Step(deleteKey_);
  }
  if (const int* i = std::get_if<int>(&*value)) {
    BindText(setInt_, 1, key);
    sqlite3_bind_int(setInt_, 2, *i);
    return Step(setInt_);
  }
  BindText(setText_, 1, key);
  BindText(setText_, 2, std::get<std::string>(*value));
  return Step(setText_);
}

int SqlitePreferenceStore::WriteDeleteAll() { return Step(deleteAll_); }

bool SqlitePreferenceStore::FlushPending() {
  if (!db_) return PendingWrites() == 0;
  // The wipe goes first because DeleteAll empties pending_, so whatever is there now came later
  // and must survive it.
  if (pendingDeleteAll_) {
    if (WriteDeleteAll() != SQLITE_DONE) return false;
    pendingDeleteAll_ = false;
  }
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Stops at the first failure. Entries already written have been erased, so the next flush
    // resumes with the rest.
    if (WriteValue(it->first, it->second) != SQLITE_DONE) return false;
    it = pending_.erase(it);
  }
  if (failing_) {
    failing_ = false;
    LogInfo("Preference store {}: the changes that could not be saved earlier are saved now", path_.string());
  }
  return true;
}

void SqlitePreferenceStore::ReportFailure(std::string_view key, int rc) {
  ++failedWrites_;
  const char* reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  // An empty key gets the message for the store as a whole, which is how DeleteAll reports.
  if (key.empty()) {
    LogError("Preference store {}: write failed: {}; it is tried again with the next change", path_.string(), reason);
  } else {
    LogError("Preference {} could not be saved to {}: {}; it is tried again with the next change", key, path_.string(),
             reason);
  }
  failing_ = true;
}

// Answers true only when this change and all earlier ones are in the file. If "a" failed before
// and "b" is set now, "a" is written first; if that fails again, "b" joins it in pending_.
bool SqlitePreferenceStore::Write(std::string_view key, std::optional<MemoryPreferenceStore::Value> value) {
  if (!db_) return false;
  // Earlier changes first, so the file never holds a newer value under an older one.
  if (PendingWrites() == 0 || FlushPending()) {
    const int rc = WriteValue(key, value);
    if (rc == SQLITE_DONE) return true;
    ReportFailure(key, rc);
  } else {
    // Counted but not logged, so a lasting failure does not add an error line for every further
    // change.
    ++failedWrites_;
  }
  auto it = pending_.find(key);
  if (it != pending_.end()) {
    // One entry per key: only the latest value matters, and a deletion replaces a waiting set.
    it->second = std::move(value);
  } else {
    pending_.emplace(std::string(key), std::move(value));
  }
  return false;
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

bool SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  // The cache changes first, so the new value is readable in this run even when the write fails.
  cache_.SetInt(key, value);
  return Write(key, MemoryPreferenceStore::Value(value));
}

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  cache_.SetString(key, value);
  return Write(key, MemoryPreferenceStore::Value(std::string(value)));
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  // Queued as a deletion if it fails, so the old row is still removed by a later flush.
  return Write(key, std::nullopt);
}

bool SqlitePreferenceStore::DeleteAll() {
  cache_.DeleteAll();
  if (!db_) return false;
  // Whatever was pending is wiped by this too.
  pending_.clear();
  const int rc = WriteDeleteAll();
  if (rc == SQLITE_DONE) {
    pendingDeleteAll_ = false;
    return true;
  }
  ReportFailure({}, rc);
  // Remembered so that a later flush wipes the file before it writes changes made after this call.
  pendingDeleteAll_ = true;
  return false;
}

}  // namespace tw
