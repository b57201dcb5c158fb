/*
 * Checks the rich text parser through the runs it produces, then the label that caches them. Table
 * cases compare a compact string form of the runs, while the style cases read colour, weight and
 * size from the runs themselves. The label case shows that the cached runs follow both the text
 * and the rich text switch.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

// A compact picture of the runs: text as is, sprites as [sheet:name#index].
std::string Describe(std::string_view text) {
  std::vector<TextRun> runs;
  ParseRichText(text, runs);
  std::string out;
  // A sheet or name missing from the tag stays empty and a missing index reads as -1, so <sprite
  // name=coin> gives [:coin#-1] and <sprite=3> gives [:#3].
  for (auto& r : runs) {
    if (!out.empty()) out += "|";
    if (r.kind == TextRun::Kind::Sprite) {
      out += "[" + r.spriteAsset + ":" + r.spriteName + "#" + std::to_string(r.spriteIndex) + "]";
    } else {
      out += r.text;
    }
  }
  return out;
}

TEST(RichText, SpriteTagsBecomeRuns) {
  struct Case {
    const char* text;
    const char* runs;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"Income: <sprite=3> 25", "Income: |[:#3]| 25"},
      {"<sprite name=coin>x", "[:coin#-1]|x"},
      {"<sprite name=\"safety icon\">", "[:safety icon#-1]"},
      {"<sprite index=7>", "[:#7]"},
      {"<sprite=\"spritesheet\" index=12>", "[spritesheet:#12]"},
      {"<sprite=\"emoji\" name=\"smile\" tint=1>", "[emoji:smile#-1]"},
      {"a<sprite=1><sprite=2>b", "a|[:#1]|[:#2]|b"},
      // Not sprites: left as they were written.
      {"<sprite=>", "<sprite=>"},
      {"<sprite index=-1>", "<sprite index=-1>"},
      {"<spritesheet>", "<spritesheet>"},
      {"<unknown> tag", "<unknown> tag"},
      {"1 < 2 <sprite=0>", "1 < 2 |[:#0]"},
      {"unclosed <sprite=1", "unclosed <sprite=1"},
  };
  // The input is streamed into the failure message because one loop covers the whole table.
  for (const auto& c : cases) EXPECT_EQ(Describe(c.text), c.runs) << c.text;
}

TEST(RichText, StyleTagsSplitRunsAndNest) {
  std::vector<TextRun> runs;
  // Seven runs come out: a, b, c, d, e, f and a last one holding the line break with g. Closing
  // tags end a run but add none of their own.
  ParseRichText("a<color=#FF0000>b<color=#00FF00>c</color>d</color><b>e</b><size=50%>f</size><br>g", runs);
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_FALSE(runs[0].hasColor);
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(runs[2].color, Color(0, 1, 0, 1));
  EXPECT_EQ(runs[3].text, "d");
  EXPECT_EQ(runs[3].color, Color(1, 0, 0, 1)) << "closing the inner colour restores the outer one";
  EXPECT_TRUE(runs[4].bold);
  EXPECT_FLOAT_EQ(runs[5].sizeScale, 0.5f);
  EXPECT_EQ(runs[6].text, "\ng") << "a line break joins the plain text after it";
  EXPECT_EQ(StripRichText("<b>Safety:</b> <sprite=1>+5"), "Safety: +5");
  // A value that is not a colour leaves the whole tag in the text, as with malformed sprites.
  EXPECT_EQ(Describe("<color=nothex>x"), "<color=nothex>x");
}

using LabelTest = testing::EngineTest;

TEST_F(LabelTest, ReparsesOnlyWhenTheTextOrModeChanges) {
  auto& label = scene().CreateObject("speech").AddComponent<Label>();
  label.SetText("<sprite=\"spritesheet\" index=4>");
  ASSERT_EQ(label.Runs().size(), 1u);
  EXPECT_EQ(label.Runs()[0].spriteIndex, 4);
  // The field is assigned with no reparse call, so Runs() itself has to notice the change of mode.
  label.richText = false;
  ASSERT_EQ(label.Runs().size(), 1u);
  EXPECT_EQ(label.Runs()[0].kind, TextRun::Kind::Text) << "plain labels show tags as text";
  label.richText = true;
  label.SetText("3/5");
  EXPECT_EQ(label.PlainText(), "3/5");
  label.SetText("");
  EXPECT_TRUE(label.Runs().empty());
}

}  // namespace
}  // namespace tw
