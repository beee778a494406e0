#include <gtest/gtest.h>

#include "platform/pc/pc_palette.h"
#include "platform/window/screen_picture.h"
#include "platform/window/vga_font.h"
#include "platform/window/window_layout.h"
#include "platform/window/window_pc.h"

namespace dlx {
namespace {

TEST(WindowLayout, WholeNumberScaleWhenTheWindowHoldsIt) {
  const struct {
    int width, height, forced;
    PictureArea area;
  } cases[] = {
      {640, 480, 0, {0, 0, 640, 480}},       {1280, 960, 0, {0, 0, 1280, 960}},
      {1920, 1080, 0, {320, 60, 1280, 960}},  // letterboxed on both sides
      {1300, 2000, 0, {10, 520, 1280, 960}},  // and above and below
      {1920, 1080, 1, {640, 300, 640, 480}},  // forced smaller than the window holds
      {1000, 700, 2, {180, 110, 640, 480}},   // forced larger than it holds: the scale it holds
      {600, 600, 0, {0, 75, 600, 450}},       // smaller than 1x: the largest 4:3 area
      {400, 200, 0, {67, 0, 266, 199}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlacePicture(c.width, c.height, c.forced), c.area) << c.width << "x" << c.height << " scale " << c.forced;
  }
}

TEST(WindowLayout, ScaleSetting) {
  EXPECT_EQ(ParseScale("2"), 2);
  EXPECT_EQ(ParseScale("16"), 16);
  for (const char* bad : {"", "0", "17", "2x", "-1", " 2", "1.5"}) EXPECT_EQ(ParseScale(bad), std::nullopt) << bad;
  EXPECT_EQ(ScaleRefusal("3"), "");
  EXPECT_EQ(ScaleRefusal("abc"),
            "dilumix: DILUMIX_SCALE=abc is no whole number from 1 to 16; the window takes the largest scale the screen "
            "holds");
  EXPECT_EQ(InitialScale(1920, 1080, 0), 2);
  EXPECT_EQ(InitialScale(1024, 768, 0), 1);
  EXPECT_EQ(InitialScale(800, 500, 0), 1);
  EXPECT_EQ(InitialScale(2560, 1600, 3), 3);
}

// A forced scale the desktop cannot hold would put the title and the key help off the
// screen: the largest that fits, said in one line.
TEST(WindowLayout, AForcedScaleComesDownToTheDesktop) {
  struct Case {
    int width, height, forced, scale;
    const char* line;
  };
  const Case cases[] = {
      {1920, 1200, 3, 2,
       "dilumix: DILUMIX_SCALE=3 (1920 x 1440) does not fit the desktop (1920 x 1200); the window takes scale 2"},
      {1024, 768, 3, 1,
       "dilumix: DILUMIX_SCALE=3 (1920 x 1440) does not fit the desktop (1024 x 768); the window takes scale 1"},
      {1920, 1200, 2, 2, ""},
      {1920, 1200, 0, 2, ""},
      {600, 400, 1, 1, ""},  // smaller than scale 1 too: the window cannot be smaller
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InitialScale(c.width, c.height, c.forced), c.scale) << c.width << " x " << c.height << " " << c.forced;
    EXPECT_EQ(ScaleDownLine(c.width, c.height, c.forced), c.line) << c.width << " x " << c.height << " " << c.forced;
  }
}

TEST(WindowPicture, CursorShapesAsTheVgaBiosScalesThem) {
  const struct {
    std::uint16_t shape;
    CursorRows rows;
  } cases[] = {
      {0x0607, {14, 15}},                     // the CGA underline stays at the bottom
      {0x0007, {1, 15}},                      // the CGA block fills the cell
      {0x0D0E, {13, 14}},                     // a VGA shape as it stands
      {0x000F, {0, 15}},  {0x2607, {0, -1}},  // bit 5: hidden
      {0x3200, {0, -1}},  {0x0E0C, {0, -1}},  // end above start
  };
  for (const auto& c : cases) {
    const CursorRows rows = CursorRowsOf(c.shape);
    EXPECT_EQ(rows.first <= rows.last ? rows.first : 0, c.rows.first) << std::hex << c.shape;
    EXPECT_EQ(rows.first <= rows.last ? rows.last : -1, c.rows.last) << std::hex << c.shape;
  }
}

std::uint32_t Colour(int pc) {
  const Rgb c = PcColourRgb(pc);
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

std::uint32_t At(const ScreenPicture& p, int x, int y) {
  return p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.widthPx) + static_cast<std::size_t>(x)];
}

TEST(WindowPicture, CellsInTheirColoursWithTheFont) {
  TextScreen screen;
  screen.GotoXY(3, 2);
  screen.SetTextAttr(0x1E);  // yellow on blue
  screen.Write(
      "\xDB"
      "A");
  screen.SetTextAttr(0xCF);  // blinking bright white on red
  screen.Write("\xDB");
  ScreenPicture on;
  DrawTextScreen(screen, 0x2000, {true, true}, on);
  ASSERT_EQ(on.widthPx, 640);
  ASSERT_EQ(on.heightPx, 400);
  // The full block of column 3, line 2: yellow in every pixel of its cell.
  for (int y = 16; y < 32; ++y) {
    for (int x = 16; x < 24; ++x) ASSERT_EQ(At(on, x, y), Colour(14)) << x << "," << y;
  }
  // The A: its glyph's rows in yellow on blue.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool set = (kVgaFontGlyphs['A'][static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
      ASSERT_EQ(At(on, 24 + x, 16 + y), Colour(set ? 14 : 1)) << x << "," << y;
    }
  }
  // Attribute bit 7 blinks the character; the background keeps only three bits.
  EXPECT_EQ(At(on, 36, 20), Colour(15));
  ScreenPicture off;
  DrawTextScreen(screen, 0x2000, {true, false}, off);
  EXPECT_EQ(At(off, 36, 20), Colour(4));
  EXPECT_EQ(At(off, 28, 20), At(on, 28, 20));
}

TEST(WindowPicture, CursorInTheCharactersColour) {
  TextScreen screen;
  screen.SetTextAttr(0x1E);
  screen.ClrScr();
  screen.GotoXY(5, 3);
  ScreenPicture shown;
  DrawTextScreen(screen, 0x0607, {true, true}, shown);
  const int x = 4 * 8;
  const int y = 2 * 16;
  EXPECT_EQ(At(shown, x, y + 13), Colour(1));
  EXPECT_EQ(At(shown, x, y + 14), Colour(14));
  EXPECT_EQ(At(shown, x + 7, y + 15), Colour(14));
  ScreenPicture blinkedOff;
  DrawTextScreen(screen, 0x0607, {false, true}, blinkedOff);
  EXPECT_EQ(At(blinkedOff, x, y + 15), Colour(1));
}

TEST(WindowPicture, FontKeepsTheBoxLinesApart) {
  // Single and double lines, and the triangles the console fonts lack, each a glyph of its own.
  for (const auto& [a, b] : {std::pair{0xB3, 0xBA}, {0xC4, 0xCD}, {0xDA, 0xC9}, {0x18, 0x1E}, {0x10, 0x11}}) {
    EXPECT_NE(kVgaFontGlyphs[static_cast<std::size_t>(a)], kVgaFontGlyphs[static_cast<std::size_t>(b)]) << a;
  }
  const std::array<std::uint8_t, 16> blank{};
  EXPECT_EQ(kVgaFontGlyphs[0], blank);
  EXPECT_EQ(kVgaFontGlyphs[' '], blank);
  EXPECT_NE(kVgaFontGlyphs[0x10], blank);
  EXPECT_EQ(kVgaFontGlyphs[0xDB], (std::array<std::uint8_t, 16>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(WindowPicture, FramebufferInItsPalette) {
  Framebuffer fb(4, 2);
  fb.Set(1, 0, 3);
  fb.Set(3, 1, 15);
  DisplayPalette16 palette{};
  palette[3] = {0x12, 0x34, 0x56};
  palette[15] = {0xFF, 0xFF, 0xFF};
  ScreenPicture p;
  DrawFramebuffer(fb, palette, p);
  ASSERT_EQ(p.pixels.size(), 8u);
  EXPECT_EQ(At(p, 1, 0), 0x123456u);
  EXPECT_EQ(At(p, 3, 1), 0xFFFFFFu);
  EXPECT_EQ(At(p, 0, 0), 0u);
}

// The main form's frame, and the same with a dialog or another screen's box over it.
TEST(WindowPc, ClosingTellsTheMainFormApart) {
  TextScreen form;
  const auto line = [&form](int row, char left, char right) {
    form.GotoXY(1, row);
    form.Write(std::string(1, left) + std::string(78, '\xC4') + std::string(1, right));
  };
  line(2, '\xDA', '\xBF');
  line(19, '\xC3', '\xB4');
  line(24, '\xC0', '\xD9');
  EXPECT_TRUE(WindowPc::LooksLikeMainForm(form));
  TextScreen dialog = form;
  dialog.GotoXY(10, 8);
  dialog.Write("\xDA\xC4\xC4\xBF");
  EXPECT_FALSE(WindowPc::LooksLikeMainForm(dialog));
  TextScreen result = form;
  result.GotoXY(2, 19);
  result.Write("\xB3");
  EXPECT_FALSE(WindowPc::LooksLikeMainForm(result));
  EXPECT_FALSE(WindowPc::LooksLikeMainForm(TextScreen{}));
}

}  // namespace
}  // namespace dlx
