#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"

namespace tw {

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
  if (auto sqlite = SqlitePreferenceStore::Open(options.dataDir / kFileName)) return sqlite;
  LogError("Preferences are kept in memory for this run and will not be saved");
  return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace tw
