#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/JsonRecord.h"

namespace tw {

// The parts of the save-file utility that do not depend on the record.
class GameDataFiles {
 public:
  // Whether a file of that name is in the data folder.
  static bool IsFileExists(std::string_view fileName);
  // Writes empty text: the file stays (IsFileExists answers true) and reads as no record.
  static void EraseFile(std::string_view fileName);
  // Replaces the whole file (atomically); false with an error line when it could not be written.
  static bool WriteText(std::string_view fileName, std::string_view text);
  // The file's text. nullopt when the file is missing or cannot be read (error line).
  static std::optional<std::string> ReadText(std::string_view fileName);
  // A file that cannot be read or is not the record: logged, kept aside under fileName + ".corrupt".
  static void SetAsideDamaged(std::string_view fileName);
  // Text that holds nothing (empty or only white space): an erased file.
  static bool IsBlank(std::string_view text);
};

// One record of type T (declared with TW_RECORD) per file, as JSON text in the data folder.
template <class T>
class GameDataManager : public GameDataFiles {
 public:
  // A missing file leaves `obj` untouched. Otherwise `obj` becomes the file's record, or empty
  // when the file is erased (empty text). A file that cannot be read or holds something other
  // than the record is logged and moved aside (".corrupt") so it is not silently overwritten, and
  // `obj` becomes empty: every caller falls back to a fresh record when it gets none.
  static void ReadFile(std::string_view fileName, std::optional<T>& obj) {
    if (!IsFileExists(fileName)) return;
    std::optional<std::string> text = ReadText(fileName);
    if (!text) {
      // There but unreadable: kept aside, or the caller's fresh record would be saved over it.
      SetAsideDamaged(fileName);
      obj.reset();
      return;
    }
    if (IsBlank(*text)) {
      obj.reset();
      return;
    }
    obj = FromJsonText<T>(*text);
    if (!obj) SetAsideDamaged(fileName);
  }

  // Compact JSON as the whole content of the file, created or replaced.
  static bool WriteFile(const T& obj, std::string_view fileName) { return WriteText(fileName, ToJsonText(obj)); }
};

}  // namespace tw
