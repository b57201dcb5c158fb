#include "fuzz/FuzzTargets.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "buildings/BuildingSettingsScriptable.h"
#include "buildings/BuildingType.h"
#include "buildings/MapArea.h"
#include "buildings/MapManager.h"
#include "content/BeachLayout.h"
#include "core/GameDataManager.h"
#include "core/PersistentKeys.h"
#include "core/SettingsScriptable.h"
#include "core/StaticScriptableGetter.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "platform/audio/SoundPatch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "population/NPCDrowningSettingsData.h"
#include "population/NPCParameters_Data.h"
#include "progression/BoosterSettingsScriptable.h"
#include "progression/UpgradesScriptable.h"

namespace tw::fuzz {
namespace {

// The engine the targets run in: the current one (a test's), else one made once for the fuzzer
// with a data folder of its own and nothing echoed.
Engine& TheEngine() {
  if (Engine::HasCurrent()) return Engine::Current();
  static std::unique_ptr<Engine> engine = [] {
    char pattern[] = "/tmp/tidewatch-fuzz-XXXXXX";
    EngineOptions options;
    options.dataDir = ::mkdtemp(pattern) ? std::filesystem::path(pattern) : std::filesystem::path();
    options.inMemoryPreferences = true;
    options.logToFile = false;
    options.echoLog = false;
    return std::make_unique<Engine>(options);
  }();
  return *engine;
}

std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

[[noreturn]] void Fault(const char* what) {
  // A broken promise of the code under test: libFuzzer and the replay test both see an abort.
  std::fprintf(stderr, "fuzz target fault: %s\n", what);
  std::abort();
}

// A settings asset read as the resources read it; whatever was taken must be a record that
// writes (no number JSON cannot hold) and reads back strictly.
template <class Asset>
int FuzzAsset(const uint8_t* data, size_t size) {
  TheEngine();
  std::vector<std::string> problems;
  auto asset = FromJsonTextLenient<Asset>(Text(data, size), problems);
  if (!asset) return 0;
  std::string text;
  if (!TryToJsonText(*asset, text)) Fault("a settings asset was read with a number that cannot be written");
  if (!FromJsonText<Asset>(text)) Fault("a settings asset read leniently does not read back strictly");
  return 0;
}

}  // namespace

// A save file with every kind of field the save files have (outside the unnamed namespace: the
// record's functions are inline, and there an unused one is a warning).
struct FuzzSite {
  std::string uniqueId;
  int progress = 0;
  bool built = false;
  int64_t startedTicks = 0;
  float share = 0;
  BuildingType type = BuildingType::SimpleBuilding;
};
TW_RECORD(FuzzSite, uniqueId, progress, built, startedTicks, share, type)

struct FuzzSaveFile {
  int version = 1;
  std::vector<FuzzSite> list;
  std::vector<int> counters;
  double seconds = 0;
  uint8_t level = 0;
};
TW_RECORD(FuzzSaveFile, version, list, counters, seconds, level)

int FuzzBeachLayout(const uint8_t* data, size_t size) {
  TheEngine();
  auto layout = content::BeachLayout::Parse(std::string(Text(data, size)), "fuzz.json");
  if (!layout) return 0;
  const auto& t = layout->terrain;
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) {
      const float h = t.HeightAt(t.originX + t.sizeX * i / 4, t.originZ + t.sizeZ * j / 4);
      if (!std::isfinite(h)) Fault("a layout within the limits gives a ground height that is not finite");
    }
  return 0;
}

int FuzzSettingsComponent(const uint8_t* data, size_t size) { return FuzzAsset<SettingsScriptable>(data, size); }
int FuzzUpgradesComponent(const uint8_t* data, size_t size) { return FuzzAsset<UpgradesScriptable>(data, size); }
int FuzzBuildingsSettingsComponent(const uint8_t* data, size_t size) {
  return FuzzAsset<BuildingSettingsScriptable>(data, size);
}
int FuzzBoosterSettingsComponent(const uint8_t* data, size_t size) {
  return FuzzAsset<BoosterSettingsScriptable>(data, size);
}
int FuzzNPCParametersData(const uint8_t* data, size_t size) { return FuzzAsset<NPCParameters_Data>(data, size); }
int FuzzNPCDrowningSettingsData(const uint8_t* data, size_t size) {
  return FuzzAsset<NPCDrowningSettingsData>(data, size);
}

// The sound bank as the resources read it, then each of its first clips synthesised as the game
// would after checking it: the samples must come out at the checked length.
int FuzzSoundBank(const uint8_t* data, size_t size) {
  FuzzAsset<SoundBank>(data, size);
  std::vector<std::string> problems;
  auto bank = FromJsonTextLenient<SoundBank>(Text(data, size), problems);
  if (!bank) return 0;
  constexpr int kRate = 4000;
  for (size_t i = 0; i < bank->sounds.size() && i < 4; ++i) {
    const SoundPatch patch = CheckedPatch("fuzz", bank->sounds[i].patch);
    const auto samples = SynthesiseSound(patch, kRate);
    if (samples.size() > static_cast<size_t>(kMaxSoundSeconds * kRate) + 1)
      Fault("a checked sound is longer than the longest allowed");
  }
  return 0;
}

int FuzzSaveRecord(const uint8_t* data, size_t size) {
  TheEngine();
  const std::string_view text = Text(data, size);
  // In memory first, as ReadFile and WriteFile do it: a record that was read is one that can be
  // saved, and saved it reads back the same.
  // Save files are read salvaging what reads: what that keeps must be a whole record too.
  std::vector<std::string> problems;
  if (auto record = FromJsonTextSalvaged<FuzzSaveFile>(text, problems)) {
    std::string first, second;
    if (!TryToJsonText(*record, first)) Fault("a record read could not be written back");
    auto again = FromJsonText<FuzzSaveFile>(first);
    if (!again) Fault("a record written could not be read back");
    if (!TryToJsonText(*again, second) || first != second) Fault("a record changed on its way through its text");
  }
  if (auto strict = FromJsonText<FuzzSaveFile>(text)) {
    problems.clear();
    if (!FromJsonTextSalvaged<FuzzSaveFile>(text, problems) || !problems.empty())
      Fault("a record that reads strictly did not read whole when salvaged");
  }
  // Through the file too for some inputs (each save is synced to disk, which is slow).
  if (size % 128 != 0) return 0;
  constexpr const char* kFile = "FuzzSave.json";
  DataFolder& folder = DataFolder::Get();
  if (!folder.WriteText(kFile, text)) return 0;
  std::optional<FuzzSaveFile> record;
  GameDataManager<FuzzSaveFile>::ReadFile(kFile, record);
  if (record && !GameDataManager<FuzzSaveFile>::WriteFile(*record, kFile)) Fault("a record read could not be saved");
  // Copies set aside pile up otherwise, one per damaged input.
  for (const std::string& copy : folder.AsideCopies(kFile)) folder.Remove(copy);
  folder.Remove(kFile);
  return 0;
}

int FuzzReplay(const uint8_t* data, size_t size) {
  TheEngine();
  app::InputScript script;
  script.Parse(Text(data, size), "fuzz.jsonl");
  for (int64_t frame : {int64_t{0}, int64_t{1}, int64_t{60}, script.LastFrame(), script.LastFrame() + 1}) {
    const app::PointerSample s = script.At(frame);
    if (!std::isfinite(s.position.x) || !std::isfinite(s.position.y)) Fault("a replayed position is not finite");
  }
  return 0;
}

int FuzzPreferenceValues(const uint8_t* data, size_t size) {
  Engine& engine = TheEngine();
  static const char* const kKeys[] = {PersistentKeys::CurrentMoney,         PersistentKeys::SafetyScore,
                                      PersistentKeys::PrespawnedNPCAmount,  PersistentKeys::LastOpenedZoneIndex,
                                      PersistentKeys::RunUpgradeLevel,      PersistentKeys::SwimUpgradeLevel,
                                      PersistentKeys::CapacityUpgradeLevel, PersistentKeys::PlayerUpgradeLevel};
  PlayerPrefs::DeleteAll();
  // Five bytes a value: which key, then the value.
  for (size_t i = 0; i + 5 <= size && i < 5 * 32; i += 5) {
    int32_t value;
    std::memcpy(&value, data + i + 1, sizeof value);
    PlayerPrefs::SetInt(kKeys[data[i] % std::size(kKeys)], value);
  }
  UpgradesScriptable upgrades;
  upgrades.runMaxLevel = upgrades.swimMaxLevel = 10;
  upgrades.capacityMaxLevel = 5;
  upgrades.runSpeedPerLevelCoef = upgrades.swimSpeedPerLevelCoef = 0.08f;
  upgrades.startCapacity = 2;
  Resources::Get().Provide(StaticScriptableGetter::kUpgradesName, upgrades);

  Scene& scene = engine.scene();
  GameObject* holder = nullptr;
  scene.Assemble([&] {
    holder = &scene.CreateObject("FuzzPreferences");
    holder->AddComponent<PlayerParametersContainer>();
    auto& map = holder->AddComponent<MapManager>();
    for (int zone = 0; zone < 3; ++zone) {
      auto& area = scene.CreateObject("area", holder).AddComponent<MapArea>();
      area.areaGroupIndex = zone;
      map.mapAreasList.push_back(&area);
    }
  });
  engine.Run(1);
  const int capacity = PlayerParametersContainer::CurrentCapacity();
  const float speed = PlayerParametersContainer::CurrentSpeed();
  const float swim = PlayerParametersContainer::CurrentSwimSpeed();
  if (capacity < 0 || capacity > 1000 || !std::isfinite(speed) || !std::isfinite(swim))
    Fault("stored upgrade levels give a capacity or speed out of its range");
  if (MapManager* map = MapManager::Instance())
    if (map->LastOpenZone() < 0 || map->LastOpenZone() > 2) Fault("the stored zone index names no zone");
  Destroy(*holder);
  engine.Run(1);
  return 0;
}

const Target* Targets(size_t& count) {
  static const Target kTargets[] = {
      {"beach_layout", FuzzBeachLayout},
      {"settings_SettingsComponent", FuzzSettingsComponent},
      {"settings_UpgradesComponent", FuzzUpgradesComponent},
      {"settings_BuildingsSettingsComponent", FuzzBuildingsSettingsComponent},
      {"settings_BoosterSettingsComponent", FuzzBoosterSettingsComponent},
      {"settings_NPCParameters_Data", FuzzNPCParametersData},
      {"settings_NPCDrowningSettingsData", FuzzNPCDrowningSettingsData},
      {"settings_SoundBank", FuzzSoundBank},
      {"save_record", FuzzSaveRecord},
      {"replay", FuzzReplay},
      {"preference_values", FuzzPreferenceValues},
  };
  count = std::size(kTargets);
  return kTargets;
}

Entry FindTarget(std::string_view name) {
  size_t count = 0;
  const Target* targets = Targets(count);
  for (size_t i = 0; i < count; ++i)
    if (name == targets[i].name) return targets[i].entry;
  return nullptr;
}

}  // namespace tw::fuzz
