/*
 * Cuts marked-up text into styled runs in one pass from left to right. ParseRichText finds each
 * '<...>' and hands its inside to HandleTag, which changes the Builder's current style, adds a
 * line break or a sprite, or declines, leaving the tag as text. The Builder stamps the current
 * style on whatever is added next. StripRichText goes through the same parse, so both agree on
 * what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <charconv>

#include "platform/core/Compat.h"

namespace tw {
namespace {

struct Style {
  bool hasColor = false;
  Color color{1, 1, 1, 1};
  bool bold = false;
  bool italic = false;
  float sizeScale = 1;
  // Two styles without a color are equal whatever their color fields hold.
  bool operator==(const Style& o) const {
    return hasColor == o.hasColor && (!hasColor || color == o.color) && bold == o.bold && italic == o.italic &&
           sizeScale == o.sizeScale;
  }
};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole string must be used up: "12" passes, "12px" fails.
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
  auto [p, ec] = FloatFromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Reads one value starting at `i`: quoted (may hold spaces) or up to the next space.
std::string_view ReadValue(std::string_view s, size_t& i) {
  size_t start = i;
  if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
    char q = s[i];
    size_t end = s.find(q, i + 1);
    // An unclosed quote takes the rest of the string, and Unquote then leaves the opening quote in
    // the value, as the two ends don't match.
    if (end == std::string_view::npos) end = s.size() - 1;
    i = end + 1;
    return Unquote(s.substr(start, i - start));
  }
  while (i < s.size() && s[i] != ' ') ++i;
  return s.substr(start, i - start);
}

// The inside of a sprite tag after the word "sprite". False when it names no sprite.
bool ParseSprite(std::string_view s, TextRun& run) {
  size_t i = 0;
  std::string_view main;
  bool hasMain = false;
  if (i < s.size() && s[i] == '=') {
    ++i;
    main = ReadValue(s, i);
    hasMain = true;
  } else if (i < s.size() && s[i] != ' ') {
    return false;  // e.g. "<spritesheet>"
  }
  std::string_view name, index;
  bool hasName = false, hasIndex = false;
  // Each pass takes at least one character, even at a stray '=' with an empty key, so the loop
  // ends.
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t keyStart = i;
    while (i < s.size() && s[i] != '=' && s[i] != ' ') ++i;
    std::string_view key = s.substr(keyStart, i - keyStart);
    std::string_view value;
    if (i < s.size() && s[i] == '=') {
      ++i;
      value = ReadValue(s, i);
    }
    if (key == "name") {
      name = value;
      hasName = true;
    } else if (key == "index") {
      index = value;
      hasIndex = true;
    }
  }
  run.kind = TextRun::Kind::Sprite;
  int n = -1;
  if (hasIndex) {
    if (!ParseInt(index, n) || n < 0) return false;
    run.spriteIndex = n;
  }
  if (hasName) {
    if (name.empty()) return false;
    run.spriteName = std::string(name);
  }
  if (hasMain) {
    // Beside a name or an index, the value after '=' is the sheet; alone, it is the sprite itself.
    // So "=3" gives index 3, "=coin" gives the name coin, and "=ui index=3" gives index 3 in the
    // sheet ui.
    if (hasName || hasIndex) {
      run.spriteAsset = std::string(main);
    } else if (ParseInt(main, n)) {
      if (n < 0) return false;
      run.spriteIndex = n;
    } else if (!main.empty()) {
      run.spriteName = std::string(main);
    } else {
      return false;
    }
  }
  return run.spriteIndex >= 0 || !run.spriteName.empty();
}

class Builder {
 public:
  explicit Builder(std::vector<TextRun>& out) : out_(out) {}

  void Text(std::string_view t) {
    if (t.empty()) return;
    // Joining equal styles also mends the cut made at a declined tag: "a<x>b" arrives as "a" and
    // then "<x>b", and ends as one run.
    if (!out_.empty() && out_.back().kind == TextRun::Kind::Text && Matches(out_.back())) {
      out_.back().text.append(t);
      return;
    }
    TextRun run;
    run.text = std::string(t);
    Apply(run);
    out_.push_back(std::move(run));
  }
  void Sprite(TextRun run) {
    Apply(run);
    out_.push_back(std::move(run));
  }

  Style style;
  Style colorStack[8];
  int colorDepth = 0;
  float sizeStack[8];
  int sizeDepth = 0;

 private:
  bool Matches(const TextRun& r) const {
    Style s{r.hasColor, r.color, r.bold, r.italic, r.sizeScale};
    return s == style;
  }
  void Apply(TextRun& r) const {
    r.hasColor = style.hasColor;
    r.color = style.color;
    r.bold = style.bold;
    r.italic = style.italic;
    r.sizeScale = style.sizeScale;
  }
  std::vector<TextRun>& out_;
};

// Handles one tag's inside; false leaves it to be shown as text.
bool HandleTag(std::string_view tag, Builder& b) {
  // The comma sets the flag and then yields true. Bold and italic are plain flags without a depth,
  // so one closing tag ends them however many were opened.
  if (tag == "b") return b.style.bold = true, true;
  if (tag == "/b") return b.style.bold = false, true;
  if (tag == "i") return b.style.italic = true, true;
  if (tag == "/i") return b.style.italic = false, true;
  if (tag == "br" || tag == "br/" || tag == "br /") {
    b.Text("\n");
    return true;
  }
  if (StartsWith(tag, "color=")) {
    Color c;
    // Parsed before anything is pushed, so a refused tag leaves the style and the stack as they
    // were.
    if (!Color::FromHex(Unquote(tag.substr(6)), c)) return false;
    if (b.colorDepth < 8) b.colorStack[b.colorDepth++] = b.style;
    b.style.hasColor = true;
    b.style.color = c;
    return true;
  }
  if (tag == "/color") {
    if (b.colorDepth > 0) {
      // Only the color fields come back from the saved style: bold or italic switched on inside
      // the color tag stays on after it.
      Style prev = b.colorStack[--b.colorDepth];
      b.style.hasColor = prev.hasColor;
      b.style.color = prev.color;
    } else {
      b.style.hasColor = false;
    }
    return true;
  }
  if (StartsWith(tag, "size=")) {
    std::string_view v = Unquote(tag.substr(5));
    float f = 0;
    bool percent = !v.empty() && v.back() == '%';
    if (!ParseFloat(percent ? v.substr(0, v.size() - 1) : v, f) || f <= 0) return false;
    // Pushed for absolute sizes too, so that their closing tag pops its own entry and not that of
    // a size around it.
    if (b.sizeDepth < 8) b.sizeStack[b.sizeDepth++] = b.style.sizeScale;
    // Replaces the scale and doesn't multiply it: 50% inside 150% gives 0.5, not 0.75.
    if (percent) b.style.sizeScale = f / 100.0f;  // absolute sizes keep the label's size
    return true;
  }
  if (tag == "/size") {
    b.style.sizeScale = b.sizeDepth > 0 ? b.sizeStack[--b.sizeDepth] : 1.0f;
    return true;
  }
  if (StartsWith(tag, "sprite")) {
    TextRun run;
    if (!ParseSprite(tag.substr(6), run)) return false;
    b.Sprite(std::move(run));
    return true;
  }
  return false;
}

}  // namespace

void ParseRichText(std::string_view text, std::vector<TextRun>& out) {
  out.clear();
  Builder b(out);
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;  // an unclosed '<' is text, as is the rest
    size_t nextOpen = text.find('<', i + 1);
    // With no further '<', nextOpen is npos, the largest size_t, and the test fails as it should.
    if (nextOpen < close) {  // "a < b <b>": the first '<' is text
      i = nextOpen;
      continue;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    // Flush the text so far before the tag can change the style.
    b.Text(text.substr(plainStart, i - plainStart));
    plainStart = i;
    if (HandleTag(tag, b)) {
      plainStart = close + 1;
    }
    i = close + 1;
  }
  b.Text(text.substr(plainStart));
}

std::string StripRichText(std::string_view text) {
  std::vector<TextRun> runs;
  // A line break tag survives as a newline, since HandleTag adds it as text.
  ParseRichText(text, runs);
  std::string plain;
  for (auto& r : runs)
    if (r.kind == TextRun::Kind::Text) plain += r.text;
  return plain;
}

}  // namespace tw
