#pragma once
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Declares a plain record's fields once, by name, for the JSON records below. Write it next to
// the record, in the record's namespace. Fields are written in the order listed here (save files
// keep the order their records declare); reading accepts any order, keeps the default of every
// field the text lacks and ignores fields the record does not have; lists become arrays, nested
// records objects.
//   struct Score { int best = 0; std::string name; };
//   TW_RECORD(Score, best, name)
#define TW_RECORD(Type, ...)                                                                  \
  NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)                          \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
  }
// The same for a record whose fields are private: write it inside the class body.
#define TW_RECORD_MEMBERS(Type, ...)                                                          \
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)                              \
  friend void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                  \
  }

namespace tw {

// Compact JSON text of a record. Text fields that are not valid UTF-8 are written with
// replacement characters rather than failing.
template <class T>
std::string ToJsonText(const T& record) {
  nlohmann::ordered_json j = record;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The record built from `text`, or nullopt when the text is empty, is not JSON, or does not fit the
// record (not an object, a field of the wrong type). Never throws.
template <class T>
std::optional<T> FromJsonText(std::string_view text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  try {
    return j.get<T>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Settings assets name their own kind in a "kind" field, so a file of another kind is refused
// instead of loading as defaults. A record type declares the kind it expects with
//   static constexpr std::string_view kAssetKind = "SettingsScriptable";
template <class T>
concept HasAssetKind = requires {
  { T::kAssetKind } -> std::convertible_to<std::string_view>;
};
inline constexpr const char* kAssetKindField = "kind";

// Field paths ("list[1].price") that a record's text has and the record does not (unknown), and
// that the record has and the text lacks (missing: the default is used).
struct RecordFieldDifferences {
  std::vector<std::string> unknown;
  std::vector<std::string> missing;
};

namespace detail {
inline void CompareRecordJson(const nlohmann::json& text, const nlohmann::json& record, const std::string& path,
                              RecordFieldDifferences& out) {
  if (text.is_object() && record.is_object()) {
    for (const auto& [key, value] : text.items()) {
      if (path.empty() && key == kAssetKindField) continue;
      const std::string at = path.empty() ? key : path + "." + key;
      auto it = record.find(key);
      if (it == record.end()) {
        out.unknown.push_back(at);
      } else {
        CompareRecordJson(value, *it, at, out);
      }
    }
    for (const auto& [key, value] : record.items())
      if (!text.contains(key)) out.missing.push_back(path.empty() ? key : path + "." + key);
  } else if (text.is_array() && record.is_array()) {
    for (size_t i = 0; i < text.size() && i < record.size(); ++i)
      CompareRecordJson(text[i], record[i], path + "[" + std::to_string(i) + "]", out);
  }
}
}  // namespace detail

// Compares the text a record was read from with the fields the record has, nested records and
// lists of records included. `record` is what was read from `text`.
template <class T>
RecordFieldDifferences CompareRecordFields(const nlohmann::json& text, const T& record) {
  RecordFieldDifferences out;
  const nlohmann::json written = record;
  detail::CompareRecordJson(text, written, "", out);
  return out;
}

}  // namespace tw
