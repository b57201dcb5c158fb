#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The entry points of the fuzz targets: each takes one input (the bytes of a file the game
// reads) and must return without a crash, a hang or undefined behaviour whatever the bytes are.
// libFuzzer calls them in the fuzz build (fuzz/FuzzMain.cpp); tests/fuzz replays the kept inputs
// through the same functions in the ordinary build.
namespace tw::fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // also the folder of its inputs: tests/fuzz-corpus/<name>/
  Entry entry;
};

// The scene layout (assets/scenes/beach.json).
int FuzzBeachLayout(const uint8_t* data, size_t size);
// The settings assets, one target each (assets/resources/<name>.json).
int FuzzSettingsComponent(const uint8_t* data, size_t size);
int FuzzUpgradesComponent(const uint8_t* data, size_t size);
int FuzzBuildingsSettingsComponent(const uint8_t* data, size_t size);
int FuzzBoosterSettingsComponent(const uint8_t* data, size_t size);
int FuzzNPCParametersData(const uint8_t* data, size_t size);
int FuzzNPCDrowningSettingsData(const uint8_t* data, size_t size);
int FuzzSoundBank(const uint8_t* data, size_t size);
// A save file read through the save-file utility, and written back when it was a record.
int FuzzSaveRecord(const uint8_t* data, size_t size);
// A recorded input script (--replay).
int FuzzReplay(const uint8_t* data, size_t size);
// Values in the preference store, read by the game's owners of each key.
int FuzzPreferenceValues(const uint8_t* data, size_t size);

// Every target, by name.
const Target* Targets(size_t& count);
Entry FindTarget(std::string_view name);

}  // namespace tw::fuzz
