#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/PreferenceStore.h"

namespace tw {

struct EngineOptions;

// The game's door to the engine's preference store. The store is an engine service: the host may
// install one (PlayerPrefs::Install); otherwise the first use makes SQLite at
// <dataDir>/preferences.sqlite, or a memory store when the options ask for one or there is no
// data folder (or the file cannot be made, with an error line).
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "preferences.sqlite";

  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
  // The stored int limited to [minValue, maxValue] (the values it can mean): a value outside is
  // used as the nearest end, with a warning the first time that key is found so in this run.
  // Nothing is written back: the file keeps what it had.
  static int GetIntInRange(std::string_view key, int defaultValue, int minValue, int maxValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
  static bool DeleteAll() { return Store().DeleteAll(); }

  // The current engine's store, made on first use as described above.
  static PreferenceStore& Store();
  // Replaces the current engine's store.
  static PreferenceStore& Install(std::unique_ptr<PreferenceStore> store);
  // The store the options call for (what Store() makes when nothing is installed).
  static std::unique_ptr<PreferenceStore> CreateDefault(const EngineOptions& options);
};

}  // namespace tw
