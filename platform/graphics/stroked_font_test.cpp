#include "platform/graphics/stroked_font.h"

#include <gtest/gtest.h>

#include <string>

namespace dlx {
namespace {

// A font file of 96 glyphs: every one a single stroke, except the ones given.
std::string FontText(const std::string& m, const std::string& exclam = "") {
  std::string text;
  for (int c = 0x20; c < 0x80; ++c) {
    std::string entry = c == 'M' ? m : c == '!' && !exclam.empty() ? exclam : "    1  3JZRRSS";
    text += entry + "\n";
  }
  return text;
}

// M: left -5, right 5, from (-4, -12) down to (-4, 9), pen up, then (4, 9).
const std::string kM = "   13  5MWNFN[ RV[";

TEST(StrokedFont, ParsesBoundsStrokesAndTheCapitalBox) {
  const auto font = StrokedFont::Parse(FontText(kM));
  ASSERT_TRUE(font);
  const StrokedGlyph& m = font->Glyph('M');
  EXPECT_EQ(m.left, -5);
  EXPECT_EQ(m.right, 5);
  ASSERT_EQ(m.strokes.size(), 2u);
  ASSERT_EQ(m.strokes[0].size(), 2u);
  EXPECT_EQ(m.strokes[0][0].x, -4);
  EXPECT_EQ(m.strokes[0][0].y, -12);
  EXPECT_EQ(m.strokes[0][1].y, 9);
  EXPECT_EQ(m.strokes[1][0].x, 4);
  EXPECT_EQ(font->CapTop(), -12);
  EXPECT_EQ(font->Baseline(), 9);
}

TEST(StrokedFont, CoordinatePairsMayRunOnOverALineEnd) {
  const auto font = StrokedFont::Parse(FontText("   13  5MWNF\nN[ RV["));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Glyph('M').strokes.size(), 2u);
  EXPECT_EQ(font->Glyph('N').right, 8);  // the glyphs after it still line up
}

TEST(StrokedFont, BrokenFilesAreRefused) {
  for (const std::string& text : {std::string(), FontText(kM).substr(0, 400), FontText(kM, "   12 xxJZ"),
                                  FontText(kM, "   12  0"), FontText("   13  5MWNFNF")}) {
    EXPECT_FALSE(StrokedFont::Parse(text)) << text.substr(0, 60);
  }
}

TEST(StrokedFont, CharactersOutsideTheFontShowAsAQuestionMark) {
  const auto font = StrokedFont::Parse(FontText(kM, "   99  3KYRRSS"));
  ASSERT_TRUE(font);
  EXPECT_EQ(&font->Glyph(0x7F), &font->Glyph('?'));
  EXPECT_EQ(&font->Glyph(0xC4), &font->Glyph('?'));
  EXPECT_EQ(font->Glyph('!').left, -7);
}

TEST(StrokedFont, CodePage437LettersAreSpelledWithAsciiGlyphs) {
  struct SpellCase {
    std::uint8_t byte;
    std::string_view letters;
    bool diaeresis;
  };
  for (const SpellCase& c : {SpellCase{'A', "A", false}, SpellCase{0x84, "a", true}, SpellCase{0x9A, "U", true},
                             SpellCase{0xE1, "ss", false}, SpellCase{0xF8, "?", false}, SpellCase{0x7F, "?", false}}) {
    const StrokedSpelling s = SpellForStrokedFont(c.byte);
    EXPECT_EQ(s.letters, c.letters) << int{c.byte};
    EXPECT_EQ(s.diaeresis, c.diaeresis) << int{c.byte};
  }
}

TEST(StrokedFont, TheInstalledHersheyFontsLoad) {
  for (const char* name : {"/rowmant.jhf", "/rowmans.jhf"}) {
    const auto font = LoadStrokedFont(HersheyFontDir() + name);
    ASSERT_TRUE(font) << name;
    EXPECT_EQ(font->CapTop(), -12);
    EXPECT_EQ(font->Baseline(), 9);
    EXPECT_FALSE(font->Glyph('W').strokes.empty());
  }
  EXPECT_FALSE(LoadStrokedFont("/nonexistent-font-folder/rowmant.jhf"));
}

}  // namespace
}  // namespace dlx
