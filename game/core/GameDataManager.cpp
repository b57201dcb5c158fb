#include "core/GameDataManager.h"

#include "platform/diagnostics/Log.h"
#include "platform/storage/DataFolder.h"

namespace tw {

bool GameDataFiles::IsFileExists(std::string_view fileName) { return DataFolder::Get().Exists(fileName); }

void GameDataFiles::EraseFile(std::string_view fileName) { DataFolder::Get().WriteText(fileName, ""); }

bool GameDataFiles::WriteText(std::string_view fileName, std::string_view text) {
  return DataFolder::Get().WriteText(fileName, text);
}

std::optional<std::string> GameDataFiles::ReadText(std::string_view fileName) {
  std::string text;
  if (!DataFolder::Get().ReadText(fileName, text)) return std::nullopt;
  return text;
}

void GameDataFiles::SetAsideDamaged(std::string_view fileName) {
  if (DataFolder::Get().MoveAside(fileName, ".corrupt")) {
    LogError("Save file {} could not be read; kept aside as {}.corrupt, starting from a fresh record", fileName,
             fileName);
  } else {
    LogError("Save file {} could not be read; starting from a fresh record", fileName);
  }
}

bool GameDataFiles::IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace tw
