#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/JsonText.h"

// Declares a plain record's fields once, by name, for the JSON records below. Write it next to
// the record, in the record's namespace. Fields are written in the order listed here (save files
// keep the order their records declare); reading accepts any order, keeps the default of every
// field the text lacks and ignores fields the record does not have; lists become arrays, nested
// records objects. Every number is range-checked against its field's type as it is read (see
// RecordReader); an enum field may declare its values with TW_ENUM_RANGE.
//   struct Score { int best = 0; std::string name; };
//   TW_RECORD(Score, best, name)
#define TW_RECORD_READ_FIELD(field) tw_reader.Field(tw_json, #field, tw_record.field);
#define TW_RECORD(Type, ...)                                                                                \
  inline void TwReadRecord(::tw::RecordReader& tw_reader, const nlohmann::json& tw_json, Type& tw_record) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TW_RECORD_READ_FIELD, __VA_ARGS__))                            \
  }                                                                                                         \
  inline void from_json(const nlohmann::json& j, Type& t) { ::tw::RecordReader::Strict(j, t); }             \
  inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                                \
  }                                                                                                         \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                                \
  }
// The same for a record whose fields are private: write it inside the class body.
#define TW_RECORD_MEMBERS(Type, ...)                                                                        \
  friend void TwReadRecord(::tw::RecordReader& tw_reader, const nlohmann::json& tw_json, Type& tw_record) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TW_RECORD_READ_FIELD, __VA_ARGS__))                            \
  }                                                                                                         \
  friend void from_json(const nlohmann::json& j, Type& t) { ::tw::RecordReader::Strict(j, t); }             \
  friend void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {                       \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                                \
  }                                                                                                         \
  friend void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                                \
  }
// The values an enum field may hold, first to last (write it next to the enum). Without it any
// value of the enum's underlying type is taken.
#define TW_ENUM_RANGE(Enum, First, Last) \
  constexpr std::pair<long long, long long> TwEnumRange(Enum) { return {(long long)(First), (long long)(Last)}; }

namespace tw {

// A value in a record's text that does not fit its field.
class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads records field by field. A value that does not fit its field (a number outside the
// field's type, a fraction for a whole number, a float beyond float range or not finite, a
// value of the wrong kind) is never narrowed or wrapped:
// - strict: the whole record is refused (RecordError naming the field);
// - lenient (settings assets): the field keeps its default and the problem is noted in
//   Problems() ("field \"moneyPerJob\": 1e+20 is outside -2147483648..2147483647"); a list
//   with a bad element keeps its default as a whole;
// - salvage (save files): as lenient, except that a list keeps every element that reads and
//   only a bad element is left out, so one damaged entry costs the player that entry alone.
class RecordReader {
 public:
  enum class Mode { Strict, Lenient, Salvage };
  explicit RecordReader(bool lenient) : mode_(lenient ? Mode::Lenient : Mode::Strict) {}
  explicit RecordReader(Mode mode) : mode_(mode) {}

  template <class T>
  static void Strict(const nlohmann::json& j, T& record) {
    RecordReader reader(false);
    if (!reader.Value(j, record)) reader.Reject();
  }

  const std::vector<std::string>& Problems() const { return problems_; }

  template <class T>
  void Field(const nlohmann::json& j, std::string_view name, T& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    const size_t mark = path_.size();
    if (!path_.empty()) path_ += '.';
    path_ += name;
    T value = field;
    if (Value(*it, value)) {
      field = std::move(value);
      if (!it->is_structured()) readAnything_ = true;
    } else {
      Reject("it keeps its default");
    }
    path_.resize(mark);
  }

  // Whether some value of the text was taken into the record (salvage: a record of which
  // nothing read is no record).
  bool ReadAnything() const { return readAnything_; }

  // `out` from `j`; false (problem_ set) when it does not fit.
  template <class T>
  bool Value(const nlohmann::json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return Problem("not true or false");
      out = j.get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      using U = std::underlying_type_t<T>;
      U raw{};
      if (!Value(j, raw)) return false;
      if constexpr (requires { TwEnumRange(T{}); }) {
        constexpr auto range = TwEnumRange(T{});
        if (static_cast<long long>(raw) < range.first || static_cast<long long>(raw) > range.second)
          return Problem(std::to_string(static_cast<long long>(raw)) + " is not one of " + std::to_string(range.first) +
                         ".." + std::to_string(range.second));
      }
      out = static_cast<T>(raw);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return Integer(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return Problem("not a number");
      const double d = j.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        return Problem(j.dump() + " is outside the range of a " + (sizeof(T) == 4 ? "float" : "double"));
      out = static_cast<T>(d);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return Problem("not text");
      out = j.get_ref<const std::string&>();
      return true;
    } else if constexpr (requires(T & t, const std::string& s) { TwReadText(t, s); }) {
      // A type that is written as one piece of text (a name, an id).
      if (!j.is_string()) return Problem("not text");
      TwReadText(out, j.get_ref<const std::string&>());
      return true;
    } else if constexpr (requires(RecordReader & r, T & t) { TwReadRecord(r, j, t); }) {
      if (!j.is_object()) return Problem("not an object");
      TwReadRecord(*this, j, out);
      return true;
    } else if constexpr (requires {
                           typename T::value_type;
                           out.push_back(typename T::value_type{});
                         }) {
      if (!j.is_array()) return Problem("not a list");
      T list;
      list.reserve(j.size());
      for (size_t i = 0; i < j.size(); ++i) {
        typename T::value_type item{};
        const size_t mark = path_.size();
        // Piece by piece: GCC 12's -Wrestrict misreads `"[" + std::string` in release builds.
        path_ += '[';
        path_ += std::to_string(i);
        path_ += ']';
        const bool readBefore = readAnything_;
        const size_t problemsBefore = problems_.size();
        readAnything_ = false;
        const bool ok = Value(j[i], item);
        const bool readNothing = !readAnything_ && problems_.size() > problemsBefore && !j[i].empty();
        readAnything_ = readBefore || (ok && !readNothing && (readAnything_ || !j[i].is_structured()));
        if (mode_ == Mode::Salvage && (!ok || readNothing)) {
          // Only this element is left out (so is one of which no value reads); the rest of the
          // list stands.
          if (ok) Problem("nothing in it reads");
          Reject("the entry is left out");
          path_.resize(mark);
          continue;
        }
        if (!ok && mode_ == Mode::Lenient) {
          // Only this list is refused; the path of its bad element is in the note.
          problemPath_ = path_;
          path_.resize(mark);
          return false;
        }
        path_.resize(mark);
        if (!ok) return false;
        list.push_back(std::move(item));
      }
      out = std::move(list);
      return true;
    } else {
      try {
        out = j.get<T>();
        return true;
      } catch (const std::exception& e) {
        return Problem(e.what());
      }
    }
  }

 private:
  template <class T>
  bool Integer(const nlohmann::json& j, T& out) {
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    const auto outside = [&] {
      return Problem(j.dump() + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    };
    if (j.is_number_unsigned()) {
      const auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(hi)) return outside();
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_integer()) {
      const auto v = j.get<int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(hi)) return outside();
      } else {
        if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) return outside();
      }
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      if (!std::isfinite(d) || d != std::trunc(d)) return Problem(j.dump() + " is not a whole number");
      // Both ends as doubles: 2^63 is not below the int64 range, though it converts to its top.
      if (d < static_cast<double>(lo) || d >= static_cast<double>(hi) + 1.0) return outside();
      out = static_cast<T>(d);
      return true;
    }
    return Problem("not a number");
  }

  bool Problem(std::string text) {
    problem_ = std::move(text);
    problemPath_.clear();
    return false;
  }
  // `outcome` says what became of the value (salvage notes only).
  void Reject(const char* outcome = nullptr) {
    std::string where = problemPath_.empty() ? path_ : problemPath_;
    std::string note = where.empty() ? problem_ : "field \"" + where + "\": " + problem_;
    problemPath_.clear();
    if (mode_ == Mode::Strict) throw RecordError(note);
    if (mode_ == Mode::Salvage && outcome) note.append("; ").append(outcome);
    problems_.push_back(std::move(note));
  }

  Mode mode_;
  bool readAnything_ = false;
  std::string path_;
  std::string problem_;
  std::string problemPath_;
  std::vector<std::string> problems_;
};

// The path of the first number in `j` that JSON cannot carry (infinity, NaN), or nullopt.
std::optional<std::string> FindNonFinite(const nlohmann::ordered_json& j);

// Compact JSON text of a record. Text fields that are not valid UTF-8 are written with
// replacement characters rather than failing. False, with `badField` naming the field, when a
// number in the record is not finite: JSON has no such number (it would be written as null and
// the file refused on the next read).
template <class T>
bool TryToJsonText(const T& record, std::string& out, std::string* badField = nullptr) {
  nlohmann::ordered_json j = record;
  if (auto bad = FindNonFinite(j)) {
    if (badField) *badField = *bad;
    return false;
  }
  out = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return true;
}

// The same, for text that is only shown or logged: a number that is not finite comes out as null.
template <class T>
std::string ToJsonText(const T& record) {
  nlohmann::ordered_json j = record;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The record built from `text`, or nullopt when the text is empty, is not JSON (or nests deeper
// than kMaxJsonDepth), or does not fit the record: not an object, a field of the wrong type, a
// number outside its field's range. `error` (when given) says which. Never throws.
template <class T>
std::optional<T> FromJsonText(std::string_view text, std::string* error = nullptr) {
  std::string parseError;
  nlohmann::json j = ParseJson(text, &parseError);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = j.is_discarded() ? parseError : "not a JSON object";
    return std::nullopt;
  }
  try {
    T record{};
    RecordReader reader(false);
    if (!reader.Value(j, record)) return std::nullopt;
    return record;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// Reads `text` in `mode`, noting in `problems` each value that does not fit. nullopt (with
// `error`) when the text is not a JSON object, or, with `needSomething`, when it has values and
// not one of them reads.
template <class T>
std::optional<T> FromJsonTextNoting(std::string_view text, RecordReader::Mode mode, bool needSomething,
                                    std::vector<std::string>& problems, std::string* error) {
  std::string parseError;
  nlohmann::json j = ParseJson(text, &parseError);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = j.is_discarded() ? parseError : "not a JSON object";
    return std::nullopt;
  }
  try {
    T record{};
    RecordReader reader(mode);
    reader.Value(j, record);
    problems = reader.Problems();
    if (needSomething && !problems.empty() && !reader.ReadAnything()) {
      if (error) *error = problems.front();
      problems.clear();
      return std::nullopt;
    }
    return record;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// For designer data (settings assets): a value that does not fit its field leaves the field at
// its default and adds a note to `problems`. nullopt only when the text is not a JSON object.
template <class T>
std::optional<T> FromJsonTextLenient(std::string_view text, std::vector<std::string>& problems,
                                     std::string* error = nullptr) {
  return FromJsonTextNoting<T>(text, RecordReader::Mode::Lenient, false, problems, error);
}

// For save files: every field and list entry that reads is kept; a field that does not fit keeps
// its default and a list entry that does not fit is left out, each noted in `problems` with its
// path. nullopt (with `error`) when the text is not a JSON object, or when it has values and not
// one of them reads: that is not the record at all.
template <class T>
std::optional<T> FromJsonTextSalvaged(std::string_view text, std::vector<std::string>& problems,
                                      std::string* error = nullptr) {
  return FromJsonTextNoting<T>(text, RecordReader::Mode::Salvage, true, problems, error);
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
