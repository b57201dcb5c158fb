#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/presentation/Color.h"

namespace tw {

// One piece of a rich text: plain text with its style, or an inline sprite.
struct TextRun {
  enum class Kind { Text, Sprite };
  Kind kind = Kind::Text;
  std::string text;         // Text runs
  std::string spriteAsset;  // Sprite runs: the sheet, empty for the default one
  std::string spriteName;   // Sprite runs: by name, or empty
  int spriteIndex = -1;     // Sprite runs: by index, or -1
  bool hasColor = false;
  Color color{1, 1, 1, 1};
  bool bold = false;
  bool italic = false;
  float sizeScale = 1;  // from <size=N%>
};

// Splits text into runs. Understood tags: <sprite=N>, <sprite name=X>, <sprite index=N>,
// <sprite="sheet" index=N>, <sprite="sheet" name=X> (values may be quoted; other attributes are
// ignored), <color=#RRGGBB[AA]> / </color>, <b> / </b>, <i> / </i>, <size=N%> / </size>,
// <br>. Anything else that looks like a tag stays as text, as do unclosed '<'. Adjacent text of
// the same style is one run. `out` is cleared first.
void ParseRichText(std::string_view text, std::vector<TextRun>& out);
// The text with every understood tag removed (sprites dropped).
std::string StripRichText(std::string_view text);

}  // namespace tw
