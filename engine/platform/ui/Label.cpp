/*
 * Stores a label's text and parses it lazily: a changed text only marks the runs stale, and the
 * next read rebuilds them.
 */
#include "platform/ui/Label.h"

namespace tw {

void Label::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  dirty_ = true;
}

const std::vector<TextRun>& Label::Runs() const {
  // richText is a plain public field, so a change to it is noticed here, by comparison with the
  // value last parsed.
  if (dirty_ || parsedRich_ != richText) {
    dirty_ = false;
    parsedRich_ = richText;
    if (richText) {
      ParseRichText(text_, runs_);
    } else {
      runs_.clear();
      if (!text_.empty()) {
        TextRun run;
        run.text = text_;
        runs_.push_back(std::move(run));
      }
    }
  }
  return runs_;
}

std::string Label::PlainText() const {
  std::string plain;
  for (auto& r : Runs())
    if (r.kind == TextRun::Kind::Text) plain += r.text;
  return plain;
}

Color Label::EffectiveColor() const { return material ? color * material->Tint() : color; }

}  // namespace tw
