#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/storage/JsonRecord.h"

namespace tw {

// Settings assets by resource name: <root>/<name>.json read as a JSON record (TW_RECORD).
// Loads are cached per name and type, so the same shared asset comes back until the root
// changes or the cache is cleared; a failed load is remembered too and logged once.
// A settings asset whose fields have limits beyond their types (a speed step no game could use)
// declares them with
//   void KeepFieldsInRange(std::vector<std::string>& problems);
// which brings each value into its range and names each one it had to move.
template <class T>
concept HasFieldLimits = requires(T& t, std::vector<std::string>& problems) { t.KeepFieldsInRange(problems); };

class Resources {
 public:
  Resources() = default;
  // The current engine's service.
  static Resources& Get();

  // The folder the names are looked up in; "assets/resources" (from the working folder) by default.
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& Root() const { return root_; }
  void ClearCache() { entries_.clear(); }

  // The asset stored under `name`, or nullptr (with an error line naming it) when there is no such
  // resource or its text is not a record of type T. A value that does not fit its field (a number
  // out of the field's range, a value of the wrong kind) is refused with a warning naming the
  // file and the field, and the field keeps its default.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view name) {
    Entry& entry = EntryFor(name);
    const std::type_index type(typeid(T));
    for (auto& [t, asset] : entry.assets)
      if (t == type) return std::static_pointer_cast<const T>(asset);
    std::shared_ptr<const T> asset;
    if (entry.textLoaded) {
      std::vector<std::string> problems;
      std::string error;
      if (auto record = FromJsonTextLenient<T>(entry.text, problems, &error)) {
        ReportRejectedFields(name, problems);
        if constexpr (HasFieldLimits<T>) {
          std::vector<std::string> outOfRange;
          record->KeepFieldsInRange(outOfRange);
          ReportOutOfRange(name, outOfRange);
        }
        if (CheckAsset<T>(name, entry.text, *record)) asset = std::make_shared<const T>(std::move(*record));
      } else {
        ReportUnreadable(name, error);
      }
    }
    entry.assets.emplace_back(type, asset);
    return asset;
  }

  // Puts an asset under `name` in place of the file (tests, generated settings).
  template <class T>
  void Provide(std::string_view name, T asset) {
    Entry& entry = EntryFor(name, /*readFile=*/false);
    const std::type_index type(typeid(T));
    std::erase_if(entry.assets, [&](const auto& a) { return a.first == type; });
    entry.assets.emplace_back(type, std::make_shared<const T>(std::move(asset)));
  }

  // The largest settings file read.
  static constexpr size_t kMaxFileBytes = 4u << 20;
  // The file a resource name maps to; empty for a name that would leave the root.
  std::filesystem::path PathOf(std::string_view name) const;

 private:
  struct Entry {
    bool textLoaded = false;
    std::string text;
    std::vector<std::pair<std::type_index, std::shared_ptr<const void>>> assets;
  };
  Entry& EntryFor(std::string_view name, bool readFile = true);
  void ReportUnreadable(std::string_view name, std::string_view error) const;
  void ReportRejectedFields(std::string_view name, const std::vector<std::string>& problems) const;
  // Warns about unknown and missing fields; false (with an error line) when the asset names a
  // kind other than `expectedKind` (empty: the type names none).
  template <class T>
  bool CheckAsset(std::string_view name, const std::string& text, const T& record) const {
    const nlohmann::json parsed = ParseJson(text);
    std::string_view expectedKind;
    if constexpr (HasAssetKind<T>) expectedKind = T::kAssetKind;
    return CheckAssetFields(name, parsed, CompareRecordFields(parsed, record), expectedKind);
  }
  bool CheckAssetFields(std::string_view name, const nlohmann::json& text, const RecordFieldDifferences& fields,
                        std::string_view expectedKind) const;
  void ReportOutOfRange(std::string_view name, const std::vector<std::string>& problems) const;

  std::filesystem::path root_ = "assets/resources";
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace tw
