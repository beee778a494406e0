/*
 * Checks window limits, wrapping, scrolling and clearing by comparing small rectangles of the
 * screen as text and as attribute letters.
 */
#include "platform/pc/text_screen.h"

#include <gtest/gtest.h>

#include "platform/pc/scripted_pc.h"

namespace dlx {
namespace {

TEST(TextScreen, WriteWrapsInTheWindowAndScrollsOnlyWhenNeeded) {
  TextScreen s;
  // Columns 3 to 6 and rows 2 to 3: eight cells, exactly the length of the first text.
  s.SetWindow(3, 2, 6, 3);
  s.SetTextAttr(0x1F);
  s.ClrScr();
  s.Write("abcdefgh");  // fills the window exactly: no scroll yet
  EXPECT_EQ(ScreenText(s, 1, 4, 1, 8), "        \n  abcd  \n  efgh  \n        \n");
  s.Write("ij");
  EXPECT_EQ(ScreenText(s, 1, 4, 1, 8), "        \n  efgh  \n  ij    \n        \n");
  EXPECT_EQ(AttrGrid(s, {{0x07, '.'}, {0x1F, 'W'}}, 1, 4, 1, 8), "........\n..WWWW..\n..WWWW..\n........\n");
}

TEST(TextScreen, ControlBytesArePutAsGlyphs) {
  TextScreen s;
  s.Write(std::string("\x07\x08\x0A\x0D\x1B", 5));
  EXPECT_EQ(ScreenText(s, 1, 1, 1, 6), "•◘◙♪← \n");
  // Five glyphs moved the cursor five columns; a carriage return obeyed as a control would have
  // set it back.
  EXPECT_EQ(s.CursorColumn(), 6);
}

TEST(TextScreen, PositionsOutsideTheWindowAreIgnored) {
  TextScreen s;
  s.SetWindow(1, 3, 80, 24);
  s.GotoXY(5, 2);
  // Row 2 of a window whose top is 3 is screen row 3 + 2 - 1 = 4.
  EXPECT_EQ(s.CursorRow(), 4);
  s.GotoXY(1, 25);  // line 27 of the screen: ignored
  EXPECT_EQ(s.CursorRow(), 4);
  EXPECT_EQ(s.CursorColumn(), 5);
  s.SetWindow(0, 1, 80, 25);  // refused
  EXPECT_EQ(s.Window().top, 3);
}

TEST(TextScreen, ClrEolClearsToTheWindowEdgeInTheCurrentAttribute) {
  TextScreen s;
  s.Write("0123456789");
  // Narrowed after writing, so the 8 and 9 in columns 9 and 10 lie outside and must survive.
  s.SetWindow(1, 1, 8, 25);
  s.SetTextAttr(0x70);
  s.GotoXY(3, 1);
  s.ClrEol();
  EXPECT_EQ(ScreenText(s, 1, 1, 1, 10), "01      89\n");
  EXPECT_EQ(AttrGrid(s, {{0x07, '.'}, {0x70, 'S'}}, 1, 1, 1, 10), "..SSSSSS..\n");
}

}  // namespace
}  // namespace dlx
