/*
 * Moves save text to and from the data folder and decides what happens to a file that cannot be
 * used. The record template reads through ReadText, tests the result with IsBlank, parses it, then
 * calls SetAsideDamaged or WarnSalvaged depending on the outcome. No state is kept here: holds are
 * placed on the shared DataFolder, so a failed read affects later saves under that name.
 */
#include "core/GameDataManager.h"

#include "platform/diagnostics/Log.h"
#include "platform/storage/DataFolder.h"

namespace tw {

bool GameDataFiles::IsFileExists(std::string_view fileName) { return DataFolder::Get().Exists(fileName); }

// Empty text satisfies IsBlank, so the next ReadFile yields no record instead of setting the file
// aside as damaged.
void GameDataFiles::EraseFile(std::string_view fileName) { DataFolder::Get().WriteText(fileName, ""); }

bool GameDataFiles::WriteText(std::string_view fileName, std::string_view text) {
  return DataFolder::Get().WriteText(fileName, text);
}

std::optional<std::string> GameDataFiles::ReadText(std::string_view fileName, bool* missing) {
  std::string text;
  // Cleared first so that true means only Missing: ReadFile then leaves the caller's object alone,
  // but resets it on every other nullopt.
  if (missing) *missing = false;
  DataFolder& folder = DataFolder::Get();
  const FileReadResult r = folder.Read(fileName, text);
  switch (r.status) {
    case FileReadStatus::Ok:
      return text;
    case FileReadStatus::Missing:
      if (missing) *missing = true;
      return std::nullopt;
    case FileReadStatus::NoPermission:
      // Not damaged: the player's file is still whole. It stays where it is, and nothing is
      // saved over it this run.
      folder.Hold(fileName);
      LogError(
          "Save file {} could not be read: {}; it is left in place and not written this run, starting from a "
          "fresh record",
          fileName, r.Describe());
      return std::nullopt;
    default:
      SetAsideDamaged(fileName, r.Describe(DataFolder::kMaxFileBytes));
      return std::nullopt;
  }
}

void GameDataFiles::SetAsideDamaged(std::string_view fileName, std::string_view why) {
  std::string movedTo;
  // A successful move frees the name, so no hold is placed and a fresh record can be saved there.
  if (DataFolder::Get().MoveAside(fileName, &movedTo)) {
    LogError("Save file {} could not be read ({}); kept aside as {}, starting from a fresh record", fileName, why,
             movedTo);
  } else {
    // Not moved, so not to be replaced either.
    DataFolder::Get().Hold(fileName);
    LogError("Save file {} could not be read ({}) nor moved aside; it is left in place and not written this run",
             fileName, why);
  }
}

void GameDataFiles::WarnSalvaged(std::string_view fileName, const std::vector<std::string>& problems) {
  // A file of thousands of bad entries must not flood the log.
  constexpr size_t kMostNamed = 20;
  for (size_t i = 0; i < problems.size() && i < kMostNamed; ++i)
    LogWarning("Save file {}: {}; the rest of the file is kept", fileName, problems[i]);
  // With 25 problems, 20 are named and this line reports 5; with exactly 20 it stays silent.
  if (problems.size() > kMostNamed)
    LogWarning("Save file {}: {} more values could not be read and were defaulted or left out", fileName,
               problems.size() - kMostNamed);
}

bool GameDataFiles::RefuseNonFiniteWrite(std::string_view fileName, std::string_view field) {
  LogError("Save file {} not written: field \"{}\" is not a finite number; the previous file is kept", fileName, field);
  // The constant false lets WriteFile return this call's result directly, before WriteText is
  // reached.
  return false;
}

bool GameDataFiles::IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace tw
