#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // The file's text. nullopt when the file is missing or cannot be read. A file there but not
  // readable is dealt with here, so the caller only starts from a fresh record: one we have no
  // permission to read is left in place and held (never written this run); any other (not a
  // regular file, too large, a read error) is set aside.
  static std::optional<std::string> ReadText(std::string_view fileName, bool* missing = nullptr);
  // A file that is not the record: logged, kept aside under a name of its own
  // ("<name>.corrupt-<time>"), never over an earlier copy.
  static void SetAsideDamaged(std::string_view fileName, std::string_view why = "it is not a valid record");
  // Text that holds nothing (empty or only white space): an erased file.
  static bool IsBlank(std::string_view text);
  // One warning for each value of a file that was defaulted or left out (the first few of them).
  static void WarnSalvaged(std::string_view fileName, const std::vector<std::string>& problems);
  // Logs that the record was not saved because `field` is not a finite number; answers false.
  static bool RefuseNonFiniteWrite(std::string_view fileName, std::string_view field);
};

// One record of type T (declared with TW_RECORD) per file, as JSON text in the data folder.
template <class T>
class GameDataManager : public GameDataFiles {
 public:
  // A missing file leaves `obj` untouched. Otherwise `obj` becomes the file's record, or empty
  // when the file is erased (empty text). One bad value does not cost the rest: a field that
  // does not fit (a number out of its field's range, a value of the wrong kind) keeps its
  // default and a list entry that does not fit is left out, each with a warning naming it. A
  // file that is not the record at all (not JSON, not an object, nothing in it reads) is logged
  // and moved aside so it is not silently overwritten, and `obj` becomes empty: every caller
  // falls back to a fresh record when it gets none. A file that cannot be read is dealt with as
  // ReadText says.
  static void ReadFile(std::string_view fileName, std::optional<T>& obj) {
    bool missing = false;
    std::optional<std::string> text = ReadText(fileName, &missing);
    if (missing) return;
    if (!text) {
      obj.reset();
      return;
    }
    if (IsBlank(*text)) {
      obj.reset();
      return;
    }
    std::string error;
    std::vector<std::string> problems;
    obj = FromJsonTextSalvaged<T>(*text, problems, &error);
    if (!obj) {
      SetAsideDamaged(fileName, error);
      return;
    }
    WarnSalvaged(fileName, problems);
  }

  // Compact JSON as the whole content of the file, created or replaced. A record holding a
  // number JSON cannot carry (infinity, NaN) is not written (error line): the file it would
  // replace is kept.
  static bool WriteFile(const T& obj, std::string_view fileName) {
    std::string text, badField;
    if (!TryToJsonText(obj, text, &badField)) return RefuseWrite(fileName, badField);
    return WriteText(fileName, text);
  }

 private:
  static bool RefuseWrite(std::string_view fileName, std::string_view field) {
    return GameDataFiles::RefuseNonFiniteWrite(fileName, field);
  }
};

}  // namespace tw
