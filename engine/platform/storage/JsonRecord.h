#pragma once
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace tw
