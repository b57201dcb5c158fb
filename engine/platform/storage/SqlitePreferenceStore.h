#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

// The preference store on SQLite: one table, key -> int or text. Every set runs one prepared
// statement in autocommit mode with full sync, so it is on disk when the call returns and a crash
// loses nothing already set. Reads are served from a copy loaded at open (the game reads keys
// every frame); the file is only ever written by this store.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens or creates the store at `path`. A file that is not a readable store is moved aside with
  // a ".corrupt" suffix (an error line says so) and a fresh store is made in its place.
  // nullptr (with an error line) when not even a fresh store can be made there.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& path);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::filesystem::path& FilePath() const { return path_; }
  // How many writes failed to reach the file since it was opened (each one logged).
  int FailedWrites() const { return failedWrites_; }

 private:
  struct Token {};

 public:
  // Only Open makes stores; the token keeps the constructor out of other hands.
  SqlitePreferenceStore(Token, std::filesystem::path path) : path_(std::move(path)) {}

 private:
  // Opens the file and loads it; false (with `error` set) when the file is not a usable store.
  bool Connect(std::string& error);
  void Disconnect();
  void RunWrite(sqlite3_stmt* statement, std::string_view key);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setText_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  MemoryPreferenceStore cache_;
  int failedWrites_ = 0;
};

}  // namespace tw
