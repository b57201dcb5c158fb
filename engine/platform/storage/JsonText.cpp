/*
 * Parses JSON text into nlohmann values and searches ordered values for infinities and NaN. A scan
 * of the raw characters comes first, so over-deep text never reaches the parser; every refusal
 * ends as a discarded value.
 */
#include "platform/storage/JsonText.h"

#include <cmath>

#include "platform/storage/JsonRecord.h"

namespace tw {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string. A backslash at the very end
        // only moves i past the size, which ends the loop.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}':
        // Stray closers stop at zero, or "]][[[" would pass a limit of 2.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

nlohmann::json ParseJson(std::string_view text, std::string* error, int maxDepth) {
  if (!JsonDepthWithin(text, maxDepth)) {
    if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = std::string("not valid JSON: ") + e.what();
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

namespace {
// Extends one shared path going down and cuts it back to `mark` after each clean child. For
// {"a":[1,inf]} it goes "a", "a[0]", "a", "a[1]", and stays there on a hit.
bool FindNonFiniteIn(const nlohmann::ordered_json& j, std::string& path) {
  if (j.is_number_float()) return !std::isfinite(j.get<double>());
  const size_t mark = path.size();
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!path.empty()) path += '.';
      path += it.key();
      if (FindNonFiniteIn(*it, path)) return true;
      path.resize(mark);
    }
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) {
      path += '[';  // piece by piece: GCC 12's -Wrestrict misreads `"[" + std::string`
      path += std::to_string(i);
      path += ']';
      if (FindNonFiniteIn(j[i], path)) return true;
      path.resize(mark);
    }
  }
  return false;
}
}  // namespace

std::optional<std::string> FindNonFinite(const nlohmann::ordered_json& j) {
  std::string path;
  if (FindNonFiniteIn(j, path)) return path;
  return std::nullopt;
}

}  // namespace tw
