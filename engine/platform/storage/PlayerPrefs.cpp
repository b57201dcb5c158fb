/*
 * Finds or creates the preference store of the current engine and reads ints limited to a range.
 * Store() creates the default on first use and hands its ownership to the engine, so later calls
 * find the same one. SQLite is tried first unless the options rule it out, with memory as the
 * fallback.
 */
#include "platform/storage/PlayerPrefs.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"

namespace tw {
namespace {
// Keys already reported out of range in this run (one line each, not one per read).
struct OutOfRangeKeys {
  std::set<std::string, std::less<>> reported;
};
}  // namespace

int PlayerPrefs::GetIntInRange(std::string_view key, int defaultValue, int minValue, int maxValue) {
  const int stored = GetInt(key, defaultValue);
  if (stored >= minValue && stored <= maxValue) return stored;
  // With a range of 0..10, a stored 42 is used as 10. A default outside the range is limited the
  // same way. minValue must not exceed maxValue, as std::clamp requires.
  const int used = std::clamp(stored, minValue, maxValue);
  auto& keys = Engine::Current().Service<OutOfRangeKeys>().reported;
  if (keys.find(key) == keys.end()) {
    keys.emplace(key);
    LogWarning("Preference {} holds {}, outside {}..{}; using {}", key, stored, minValue, maxValue, used);
  }
  return used;
}

PreferenceStore& PlayerPrefs::Store() {
  Engine& engine = Engine::Current();
  if (PreferenceStore* store = engine.FindService<PreferenceStore>()) return *store;
  return engine.Install<PreferenceStore>(CreateDefault(engine.Options()));
}

PreferenceStore& PlayerPrefs::Install(std::unique_ptr<PreferenceStore> store) {
  return Engine::Current().Install<PreferenceStore>(std::move(store));
}

std::unique_ptr<PreferenceStore> PlayerPrefs::CreateDefault(const EngineOptions& options) {
  if (options.inMemoryPreferences || options.dataDir.empty()) return std::make_unique<MemoryPreferenceStore>();
  // Open answers null on failure, which leads to the memory store, so the result here is never
  // null.
  if (auto sqlite = SqlitePreferenceStore::Open(options.dataDir / kFileName)) return sqlite;
  LogError("Preferences are kept in memory for this run and will not be saved");
  return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace tw
