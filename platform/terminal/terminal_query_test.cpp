/*
 * Feeds byte strings as a terminal would send them through the answer parser and compares three
 * results: the answers recorded, the bytes handed back as typed, and whether the wait was over.
 * The request strings are checked apart from that. Parse does one complete run for the tables of
 * cases, while the split test drives the parser itself. The resize test parses a first and a
 * second set of answers and checks how they are merged.
 */
#include "platform/terminal/terminal_query.h"

#include <gtest/gtest.h>

#include <string>

namespace dlx {
namespace {

struct Parsed {
  TerminalAnswers answers;
  std::string typed;
  bool done = false;
};

// `done` is read before Finish, as a caller would see it while still waiting; Finish then moves an
// unfinished sequence into `typed`, so a cut-off answer shows up there instead of being lost.
Parsed Parse(const std::string& bytes) {
  TerminalAnswerParser parser;
  Parsed out;
  for (const char c : bytes) parser.Add(static_cast<std::uint8_t>(c), out.typed);
  out.done = parser.Done();
  parser.Finish(out.typed);
  out.answers = parser.Answers();
  return out;
}

TerminalAnswers Attributes(bool sixel) {
  TerminalAnswers a;
  a.deviceAttributes = true;
  a.sixel = sixel;
  return a;
}

// The sizes in the t answers give the height first: 6;23;10 is a cell 10 wide and 23 high,
// 4;575;800 an area 800 wide and 575 high. The 4 after 63 in the last answer is what sets `sixel`.
constexpr const char* kXtermSixelAnswers =
    "\x1B[?2;0;1000;1000S"
    "\x1B[?1;0;1024S"
    "\x1B[6;23;10t"
    "\x1B[4;575;800t"
    "\x1B[?63;1;2;4;6;9;15;22c";

TEST(TerminalQuery, RequestAsksTheDeviceAttributesLast) {
  EXPECT_TRUE(TerminalQueryRequest().ends_with("\x1B[c"));
  EXPECT_NE(TerminalQueryRequest().find("\x1B[?2;1;0S"), std::string::npos);
  EXPECT_NE(TerminalQueryRequest().find("\x1B_Gi=31,"), std::string::npos);
  // With both choices off, the two size questions and the device attributes must remain, compared
  // whole so that nothing extra slips in.
  EXPECT_EQ(TerminalQueryRequest({.kitty = false, .sixel = false}), "\x1B[16t\x1B[14t\x1B[c");
  EXPECT_EQ(TerminalQueryRequest({.kitty = false, .sixel = true}), "\x1B[?2;1;0S\x1B[?1;1;0S\x1B[16t\x1B[14t\x1B[c");
  EXPECT_NE(ResizeRequest().find("\x1B[?2;1;0S"), std::string::npos);
  EXPECT_NE(ResizeRequest().find("\x1B[16t"), std::string::npos);
  EXPECT_TRUE(ResizeRequest().ends_with("\x1B[c"));
}

// Every answer is taken out wherever it is cut; keys typed before, between and after the
// answers come out as typed, in order; whatever is no answer is typed bytes.
TEST(TerminalQuery, AnswersAmongTypedKeys) {
  TerminalAnswers xterm = Attributes(true);
  xterm.sixelMaxWidthPx = 1000;
  xterm.sixelMaxHeightPx = 1000;
  xterm.colourRegisters = 1024;
  xterm.cellWidthPx = 10;
  xterm.cellHeightPx = 23;
  xterm.areaWidthPx = 800;
  xterm.areaHeightPx = 575;
  // No sixel here: the attributes ?62; parse to {62, 0}, and the empty field's 0 is not 4.
  TerminalAnswers kitty = Attributes(false);
  kitty.kitty = true;
  kitty.cellWidthPx = 9;
  kitty.cellHeightPx = 18;
  struct Case {
    const char* name;
    std::string bytes;
    TerminalAnswers answers;
    std::string typed;
    bool done;
  };
  // The less obvious cases: a kitty refusal is swallowed though it sets nothing; in "garbage" the
  // x makes Take refuse the c sequence, and ESC _ is given back at the Z; a cell size of 0 x 0 is
  // an answer but is not stored; the overlong run is given back at its 129th byte and its rest
  // passes straight through; a lone Esc at the end comes out only through Finish.
  const Case cases[] = {
      {"xterm with sixel", kXtermSixelAnswers, xterm, "", true},
      {"plain xterm", "\x1B[?2;1;0S\x1B[?1;1;0S\x1B[6;17;7t\x1B[?64;1;2;6;9;15;18;21;22c",
       [] {
         TerminalAnswers a = Attributes(false);
         a.cellWidthPx = 7;
         a.cellHeightPx = 17;
         return a;
       }(),
       "", true},
      {"kitty", "\x1B_Gi=31;OK\x1B\\\x1B[6;18;9t\x1B[?62;c", kitty, "", true},
      {"kitty refused", "\x1B_Gi=31;EINVAL:bad\x1B\\\x1B[?62;c", Attributes(false), "", true},
      {"tmux: attributes only", "\x1B[?1;2c", Attributes(false), "", true},
      {"nothing answered", "", {}, "", false},
      {"keys before, between, after",
       "ab\x1B[?1;0;256S\r\x1B[A\x1B[?62;4c"
       "q",
       [] {
         TerminalAnswers a = Attributes(true);
         a.colourRegisters = 256;
         return a;
       }(),
       "ab\r\x1B[Aq", true},
      {"function keys and a lone Esc", "\x1BOP\x1B[15~\x1B", {}, "\x1BOP\x1B[15~\x1B", false},
      {"Esc typed before an answer", "\x1B\x1B[?62c", Attributes(false), "\x1B", true},
      {"garbage", "\x1B[?x;4c\x1B_Zjunk", {}, "\x1B[?x;4c\x1B_Zjunk", false},
      {"sizes not known", "\x1B[6;0;0t\x1B[?2;3;0S", {}, "", false},
      {"cut off", "\x1B[?2;0;10", {}, "\x1B[?2;0;10", false},
      {"overlong", "\x1B[" + std::string(200, '1') + "t", {}, "\x1B[" + std::string(200, '1') + "t", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Parsed whole = Parse(c.bytes);
    EXPECT_EQ(whole.answers, c.answers);
    EXPECT_EQ(whole.typed, c.typed);
    EXPECT_EQ(whole.done, c.done);
  }
}

// Split anywhere across reads, the answers come out the same: the parser holds a byte at a
// time.
TEST(TerminalQuery, AnswersSplitAcrossReads) {
  const std::string bytes = std::string("x") + kXtermSixelAnswers;
  const Parsed whole = Parse(bytes);
  // The first and last cuts leave one part empty. Finish is not called, so `typed` equal to "x"
  // shows that the key came out at once and no answer leaked.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    TerminalAnswerParser parser;
    std::string typed;
    for (const char c : bytes.substr(0, cut)) parser.Add(static_cast<std::uint8_t>(c), typed);
    for (const char c : bytes.substr(cut)) parser.Add(static_cast<std::uint8_t>(c), typed);
    EXPECT_EQ(parser.Answers(), whole.answers) << cut;
    EXPECT_EQ(typed, "x") << cut;
  }
}

// xterm gives its window's size (up to maxGraphicSize) as the largest sixel image: grown, the
// window takes a larger picture only when that is asked again.
TEST(TerminalQuery, AnswersAfterAResize) {
  const TerminalAnswers xterm80x25 = Parse("\x1B[?2;0;800;500S\x1B[?1;0;1024S\x1B[?63;1;2;4;6;9;15;22c").answers;
  // Only the sixel limit differs, since this xterm said neither cell nor area size; the colour
  // registers must survive the merge, as the second request does not ask for them.
  TerminalAnswers xterm1100x800 = xterm80x25;
  xterm1100x800.sixelMaxWidthPx = 1000;
  xterm1100x800.sixelMaxHeightPx = 796;
  const TerminalAnswers mlterm = Parse("\x1B[6;16;8t\x1B[4;400;640t\x1B[?63;1;4c").answers;
  TerminalAnswers mltermBigger = mlterm;
  mltermBigger.cellWidthPx = 10;
  mltermBigger.cellHeightPx = 20;
  mltermBigger.areaWidthPx = 1000;
  mltermBigger.areaHeightPx = 600;
  struct Case {
    const char* name;
    TerminalAnswers before;
    std::string again;  // the answers to ResizeRequest()
    bool ask;
    TerminalAnswers after;
  };
  // In "no answer in time" a new limit did arrive, but without the device attributes the whole
  // second set is ignored. In "the largest image not said again" status 3 carries no size, so 1000
  // x 796 stays. `ask` is false where the first answers held no size at all.
  const Case cases[] = {
      {"xterm grown", xterm80x25, "\x1B[?2;0;1000;796S\x1B[?63;1;2;4;6;9;15;22c", true, xterm1100x800},
      {"xterm, no answer in time", xterm80x25, "\x1B[?2;0;1000;796S", true, xterm80x25},
      {"cells and area again", mlterm, "\x1B[6;20;10t\x1B[4;600;1000t\x1B[?63;1;4c", true, mltermBigger},
      {"the largest image not said again", xterm1100x800, "\x1B[?2;3;0S\x1B[?63;4c", true, xterm1100x800},
      {"tmux: no size said", Parse("\x1B[?1;2c").answers, "\x1B[?1;2c", false, Parse("\x1B[?1;2c").answers},
      {"never answered", {}, "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AskAgainAfterResize(c.before), c.ask);
    EXPECT_EQ(AfterResize(c.before, Parse(c.again).answers), c.after);
  }
}

}  // namespace
}  // namespace dlx
