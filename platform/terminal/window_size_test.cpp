/*
 * Pins the limits of the size check, the grow request and the exact wording and line breaks of the
 * messages, so a change to the text in window_size.cpp has to be made here as well.
 */
#include "platform/terminal/window_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dlx {
namespace {

// One short side is enough, however large the other: 300 x 24 is too small, while exactly 80 x 25
// fits.
TEST(WindowSize, TooSmallBelowEitherSide) {
  EXPECT_TRUE(WindowTooSmall(80, 24));
  EXPECT_TRUE(WindowTooSmall(79, 25));
  EXPECT_TRUE(WindowTooSmall(300, 24));
  EXPECT_FALSE(WindowTooSmall(80, 25));
  EXPECT_FALSE(WindowTooSmall(200, 60));
}

TEST(WindowSize, GrowRequestKeepsTheLargerSide) {
  // Arguments are width then height, but the sequence holds rows first: (80, 24) becomes 8;25;80.
  EXPECT_EQ(GrowWindowRequest(80, 24), "\x1B[8;25;80t");
  EXPECT_EQ(GrowWindowRequest(120, 10), "\x1B[8;25;120t");
  EXPECT_EQ(GrowWindowRequest(40, 50), "\x1B[8;50;80t");
}

TEST(WindowSize, MessageBrokenAtSpacesNeverInsideASize) {
  struct Case {
    int width;
    int height;
    std::vector<std::string> lines;
  };
  // Width 80 breaks after the first sentence, because "Enlarge" would no longer fit. Width 200
  // still needs no break inside a word or size. At width 6, "window" fills its line exactly and
  // stays whole, but "80 x 25" counts as one word of seven characters and is cut into "80 x 2" and
  // "5".
  const Case cases[] = {
      {80,
       24,
       {"Dilumix needs a window of at least 80 x 25 characters; this one is 80 x 24.",
        "Enlarge the window to go on, press Esc to leave or Ctrl-C to break off."}},
      // "70" would end the first line and "x 30" begin the next.
      {70,
       30,
       {"Dilumix needs a window of at least 80 x 25 characters; this one is",
        "70 x 30. Enlarge the window to go on, press Esc to leave or Ctrl-C to", "break off."}},
      {200,
       10,
       {"Dilumix needs a window of at least 80 x 25 characters; this one is 200 x 10. Enlarge the window to go on, "
        "press Esc to leave or Ctrl-C to break off."}},
      // Narrower than a word: the word is cut.
      {6, 10, {"Dilumi", "x",      "needs",  "a",      "window", "of at",  "least", "80 x 2", "5",     "charac",
               "ters;",  "this",   "one is", "6 x 10", ".",      "Enlarg", "e the", "window", "to go", "on,",
               "press",  "Esc to", "leave",  "or",     "Ctrl-C", "to",     "break", "off."}},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowSizeLines(c.width, c.height), c.lines) << c.width << " x " << c.height;
}

TEST(WindowSize, TheLineLeftSaysWhatTheWindowNeeds) {
  EXPECT_EQ(WindowLeftLine(80, 24),
            "Dilumix needs a window of at least 80 x 25 characters; this one is 80 x 24. Make it larger (drag its "
            "edge, choose a smaller font, or in tmux: tmux resize-window -x 80 -y 25) and start Dilumix again.");
}

}  // namespace
}  // namespace dlx
