#include "platform/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

#include "platform/diagnostics/Log.h"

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

// An empty view may carry no pointer; SQLite would bind that as NULL.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string& error) {
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db);
  return false;
}

// Moves the store and any journal it left aside, so a fresh store never replays an old journal.
bool MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo) {
  std::error_code ec;
  movedTo = path;
  movedTo += ".corrupt";
  std::filesystem::rename(path, movedTo, ec);
  if (ec) return false;
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    auto side = path;
    side += suffix;
    if (std::filesystem::exists(side, ec)) {
      auto sideAside = side;
      sideAside += ".corrupt";
      std::filesystem::rename(side, sideAside, ec);
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const bool existed = std::filesystem::exists(path, ec);

  auto store = std::make_unique<SqlitePreferenceStore>(Token{}, path);
  std::string error;
  if (store->Connect(error)) return store;
  store->Disconnect();

  if (existed) {
    std::filesystem::path movedTo;
    if (MoveAside(path, movedTo)) {
      LogError("Preference store {} could not be read ({}); kept aside as {}, starting a fresh store", path.string(),
               error, movedTo.string());
      error.clear();
      if (store->Connect(error)) return store;
      store->Disconnect();
    } else {
      LogError("Preference store {} could not be read ({}) and could not be moved aside", path.string(), error);
      return nullptr;
    }
  }
  LogError("Preference store {} could not be created: {}", path.string(), error);
  return nullptr;
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Disconnect(); }

bool SqlitePreferenceStore::Connect(std::string& error) {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // A damaged file opens fine; the first reads find out. quick_check reads every page.
  if (!Exec(db_, "PRAGMA synchronous = FULL", error)) return false;
  {
    sqlite3_stmt* check = nullptr;
    if (!Prepare(db_, "PRAGMA quick_check", &check, error)) return false;
    rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : std::string(sqlite3_errmsg(db_));
    sqlite3_finalize(check);
    if (verdict != "ok") {
      error = verdict;
      return false;
    }
  }
  if (!Exec(db_, kCreateTable, error)) return false;

  sqlite3_stmt* select = nullptr;
  if (!Prepare(db_, kSelectAll, &select, error)) return false;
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
  if (rc != SQLITE_DONE) return false;

  return Prepare(db_, kSetValue, &setInt_, error) && Prepare(db_, kSetValue, &setText_, error) &&
         Prepare(db_, kDeleteKey, &deleteKey_, error) && Prepare(db_, kDeleteAll, &deleteAll_, error);
}

void SqlitePreferenceStore::Disconnect() {
  for (sqlite3_stmt** s : {&setInt_, &setText_, &deleteKey_, &deleteAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqlitePreferenceStore::RunWrite(sqlite3_stmt* statement, std::string_view key) {
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    ++failedWrites_;
    if (key.empty()) {
      LogError("Preference store {}: write failed: {}", path_.string(), sqlite3_errmsg(db_));
    } else {
      LogError("Preference {} could not be saved to {}: {}", key, path_.string(), sqlite3_errmsg(db_));
    }
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  cache_.SetInt(key, value);
  BindText(setInt_, 1, key);
  sqlite3_bind_int(setInt_, 2, value);
  RunWrite(setInt_, key);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  cache_.SetString(key, value);
  BindText(setText_, 1, key);
  BindText(setText_, 2, value);
  RunWrite(setText_, key);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  BindText(deleteKey_, 1, key);
  RunWrite(deleteKey_, key);
}

void SqlitePreferenceStore::DeleteAll() {
  cache_.DeleteAll();
  RunWrite(deleteAll_, {});
}

}  // namespace tw
