#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tw {

// How deep arrays and objects may nest in a file we read. Our own files nest a few levels; the
// limit keeps a hostile file from exhausting the stack when a value is copied (nlohmann copies
// recursively; its parser and destructor do not recurse).
inline constexpr int kMaxJsonDepth = 64;

// Whether no array or object in `text` nests deeper than `maxDepth` (strings are skipped, so
// brackets inside them do not count). Linear, no allocation.
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// `text` parsed, or a discarded value with `error` set ("nested deeper than 64 levels",
// "not valid JSON: ..."). Never throws.
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth);

}  // namespace tw
