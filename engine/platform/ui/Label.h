#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/presentation/Color.h"
#include "platform/presentation/Material.h"
#include "platform/ui/RichText.h"

namespace tw {

enum class TextAlignment {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

// A text in an interface rectangle (the RectTransform on the same object), with rich-text tags
// (inline sprites, colours) parsed into runs when the text changes.
class Label : public Component {
 public:
  const std::string& Text() const { return text_; }
  // Setting the same text again does nothing (and allocates nothing).
  void SetText(std::string_view text);

  // The parsed runs of the current text (one plain run when rich text is off).
  const std::vector<TextRun>& Runs() const;
  // The text without its tags.
  std::string PlainText() const;

  float fontSize = 32;
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::Center;
  bool richText = true;
  bool wordWrap = true;
  bool raycastTarget = false;
  std::shared_ptr<const Material> material;

  Color EffectiveColor() const;

 private:
  std::string text_;
  mutable std::vector<TextRun> runs_;
  mutable bool dirty_ = true;
  mutable bool parsedRich_ = true;
};

}  // namespace tw
