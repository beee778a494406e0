/*
 * Feeds terminal byte strings to the key decoder and compares the PC keys that come out:
 * characters, extended scan codes or a break. The table test hands whole strings to DecodeKeys;
 * the others drive a KeyDecoder through Add and call Timeout where the escape delay is to pass, so
 * the delay is simulated by a call. Keys are appended to one vector per decoder, in the order of
 * the bytes. Terminal answers leave by a second way, TakeReports, and must not show up among the
 * keys.
 */
#include "platform/pc/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/pc/pc_keys.h"
#include "testing/pc_key_print.h"

namespace dlx {

namespace {

using Keys = std::vector<PcKey>;
// Both helpers take an int, so character literals and hex values serve alike; the cast keeps the
// low eight bits.
constexpr PcKey C(int c) { return PcKey::Char(static_cast<std::uint8_t>(c)); }
constexpr PcKey X(int scan) { return PcKey::Extended(static_cast<std::uint8_t>(scan)); }

// A row written as a plain literal ends at its first NUL, so the ctrl-@ row builds its string by
// length. A hex escape swallows every hex digit after it, so "\x1B" and "1" must stay separate
// literals: joined, they would read as one escape, \x1B1.
struct Case {
  const char* name;
  std::string bytes;
  Keys keys;
};

// What tmux, xterm, the Linux console and rxvt send, and what the PC keyboard gave.
const Case kCases[] = {
    {"letters and digits", "aZ9", {C('a'), C('Z'), C('9')}},
    {"enter and tab", "\r\t", {C(0x0D), C(0x09)}},
    {"backspace as DEL and as Ctrl-H", "\x7F\x08", {C(0x08), C(0x08)}},
    {"control letters stay as typed", "\x01\x05\x11\x13\x1A\x15", {C(1), C(5), C(0x11), C(0x13), C(0x1A), C(0x15)}},
    {"ctrl-c is ctrl-break", "\x03", {PcKey::Break()}},
    {"ctrl-@", std::string(1, '\0'), {X(scan::kCtrlAt)}},
    {"lone esc", "\x1B", {C(KeyEsc)}},
    {"esc esc", "\x1B\x1B", {C(KeyEsc), C(KeyEsc)}},
    {"arrows normal mode", "\x1B[A\x1B[B\x1B[C\x1B[D", {X(scan::kUp), X(scan::kDown), X(scan::kRight), X(scan::kLeft)}},
    {"arrows application mode",
     "\x1BOA\x1BOB\x1BOC\x1BOD",
     {X(scan::kUp), X(scan::kDown), X(scan::kRight), X(scan::kLeft)}},
    {"home end xterm", "\x1B[H\x1B[F\x1BOH\x1BOF", {X(scan::kHome), X(scan::kEnd), X(scan::kHome), X(scan::kEnd)}},
    {"home end vt220 and rxvt",
     "\x1B[1~\x1B[4~\x1B[7~\x1B[8~",
     {X(scan::kHome), X(scan::kEnd), X(scan::kHome), X(scan::kEnd)}},
    {"insert delete pgup pgdn",
     "\x1B[2~\x1B[3~\x1B[5~\x1B[6~",
     {X(scan::kInsert), X(scan::kDelete), X(scan::kPgUp), X(scan::kPgDn)}},
    {"f1 to f4 xterm", "\x1BOP\x1BOQ\x1BOR\x1BOS", {X(scan::kF1), X(scan::kF2), X(scan::kF3), X(scan::kF4)}},
    {"f1 to f4 vt220", "\x1B[11~\x1B[12~\x1B[13~\x1B[14~", {X(scan::kF1), X(scan::kF2), X(scan::kF3), X(scan::kF4)}},
    {"f1 to f5 linux console",
     "\x1B[[A\x1B[[B\x1B[[C\x1B[[D\x1B[[E",
     {X(scan::kF1), X(scan::kF2), X(scan::kF3), X(scan::kF4), X(scan::kF5)}},
    {"f5 to f12",
     "\x1B[15~\x1B[17~\x1B[18~\x1B[19~\x1B[20~\x1B[21~\x1B[23~\x1B[24~",
     {X(scan::kF5), X(scan::kF6), X(scan::kF7), X(scan::kF8), X(scan::kF9), X(scan::kF10), X(scan::kF11),
      X(scan::kF12)}},
    {"shift-tab", "\x1B[Z", {X(scan::kShiftTab)}},
    {"shift ctrl alt f1",
     "\x1B[1;2P\x1B[1;5P\x1B[1;3P",
     {X(scan::kFunctionKeys[0].shift), X(scan::kFunctionKeys[0].ctrl), X(scan::kFunctionKeys[0].alt)}},
    {"ctrl arrows and ctrl pgup",
     "\x1B[1;5D\x1B[1;5C\x1B[5;5~",
     {X(scan::kLeftKeys.ctrl), X(scan::kRightKeys.ctrl), X(scan::kPgUpKeys.ctrl)}},
    {"shift up is up", "\x1B[1;2A", {X(scan::kUp)}},
    {"alt letters and alt-]",
     "\x1Bx\x1B]\x1B"
     "1",
     {X(scan::kAltX), X(scan::kAltRightBracket), X(scan::kAlt1)}},
    {"alt-[ and alt-O cut by the delay", "\x1B[", {X(scan::kAltLeftBracket)}},
    {"esc at once with a control key is both", "\x1B\x01\x1B\r", {C(KeyEsc), C(0x01), C(KeyEsc), C(0x0D)}},
    {"esc at once with a character without alt form", "\x1B\x84", {C(KeyEsc)}},
    {"keypad in application mode", "\x1BOM\x1BOp\x1BOk", {C(0x0D), C('0'), C('+')}},
    {"national letters typed as UTF-8", "äåÄÅöÖ", {C(0x84), C(0x86), C(0x8E), C(0x8F), C(0x94), C(0x99)}},
    {"other code page letters", "éü£", {C(0x82), C(0x81), C(0x9C)}},
    {"characters the PC had not are dropped", "€a😀", {C('a')}},
    {"a pasted glyph is never a control", "☺", {}},
    {"focus, mouse and paste marks are no keys", "\x1B[I\x1B[<0;3;4M\x1B[200~x\x1B[201~", {C('x')}},
    {"cursor report is no key", "\x1B[12;40R", {}},
    {"broken UTF-8 is dropped, the next byte kept", "\xC3q\xA4", {C('q')}},
    {"a cut sequence followed by a key", "\x1B[1;\r", {C(0x0D)}},
};

TEST(KeyDecoder, TerminalBytesBecomePcKeys) {
  // One call has to settle everything, a trailing lone Esc included, as no Timeout is called here.
  // The row's name is printed on failure, since all rows share this line.
  for (const Case& c : kCases) EXPECT_EQ(DecodeKeys(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, EscWaitsOnlyForTheTimeout) {
  KeyDecoder decoder;
  Keys out;
  // A first 0x1B may be the Esc key or the start of a sequence, so it yields no key until more
  // bytes or the timeout decide.
  decoder.Add(0x1B, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Timeout(out);
  EXPECT_EQ(out, Keys{C(KeyEsc)});
  EXPECT_FALSE(decoder.Pending());
  // Esc, the delay, then '[': Esc and a plain '[' rather than Alt-[.
  decoder.Add('[', out);
  // The vector was not cleared, so the Esc from the timeout is still its first element.
  EXPECT_EQ(out, (Keys{C(KeyEsc), C('[')}));
}

TEST(KeyDecoder, TerminfoSequencesComeFirst) {
  // M and N could each end a CSI sequence by themselves, so these entries come out right only if
  // the decoder reads on to the byte after them.
  KeyDecoder decoder({{"\x1B[M~", X(scan::kF1)}, {"\x1B[Nq", X(scan::kF10)}});
  Keys out;
  // The closing "\x1B[A" is not in the list given to the constructor: the usual sequences must
  // still work beside it.
  for (const char b : std::string("\x1B[M~\x1B[Nq\x1B[A")) decoder.Add(static_cast<std::uint8_t>(b), out);
  EXPECT_EQ(out, (Keys{X(scan::kF1), X(scan::kF10), X(scan::kUp)}));
}

TEST(KeyDecoder, OverlongSequenceIsDropped) {
  // The whole sequence has to go, its final '~' included; digits left over would appear as typed
  // keys before the z.
  EXPECT_EQ(DecodeKeys("\x1B[" + std::string(200, '1') + "~z"), Keys{C('z')});
}

// Adds the bytes one by one without any Timeout, so the caller alone decides where a delay falls.
void Feed(KeyDecoder& decoder, std::string_view bytes, Keys& out) {
  for (const char b : bytes) decoder.Add(static_cast<std::uint8_t>(b), out);
}

// The answers to the picture queries as xterm, kitty, WezTerm, foot, Konsole and mlterm send
// them.
const std::string kAnswers[] = {
    "\x1B_Gi=31;OK\x1B\\",  "\x1B_Gi=31;ENOTSUPPORTED:unsupported action\x1B\\",
    "\x1B[?62;4;22c",       "\x1B[?65;1;2;3;4;6;7;8;9;15;18;21;22;28;29c",
    "\x1B[?2;0;1000;1000S", "\x1B[?1;0;1024S",
    "\x1B[?2;3;0S",         "\x1B[6;20;10t",
    "\x1B[4;600;1000t",
};

// Between keys, at once or cut anywhere past its first two bytes with the escape delay
// passing at the cut (a slow link): never a key, and kept whole.
TEST(KeyDecoder, AnswersAreNoKeysWheneverTheyCome) {
  for (const std::string& answer : kAnswers) {
    // Starts at 3 because two bytes are still ambiguous: after a delay "\x1B[" is Alt-[ and
    // "\x1B_" is Esc and an underscore. At cut == size() the answer is complete before the delays,
    // and substr(cut) below is empty.
    for (std::size_t cut = 3; cut <= answer.size(); ++cut) {
      KeyDecoder decoder;
      Keys out;
      Feed(decoder, "a" + answer.substr(0, cut), out);
      // One delay fewer than the patience, the longest wait that must not drop the sequence.
      for (int delay = 0; delay < KeyDecoder::kSequencePatience - 1; ++delay) decoder.Timeout(out);
      Feed(decoder, answer.substr(cut) + "\x1B[A\x1B", out);
      // Settles the lone Esc at the end of the input, which would otherwise still be held.
      decoder.Timeout(out);
      EXPECT_EQ(out, (Keys{C('a'), X(scan::kUp), C(KeyEsc)})) << testing::PrintToString(answer) << " cut at " << cut;
      EXPECT_EQ(decoder.TakeReports(), answer) << testing::PrintToString(answer) << " cut at " << cut;
      // Taking the reports empties them, so the same answer is not handed over twice.
      EXPECT_EQ(decoder.TakeReports(), "");
    }
  }
}

// Once an answer has begun, an Esc inside it counts as the start of its end mark "\x1B\\". That is
// why "\x1Bx" there gives a plain x and not Alt-X, and a second Esc gives one Esc key instead of
// two.
TEST(KeyDecoder, GarbledOrAbandonedAnswersAreDroppedAndTheKeysAfterThemKept) {
  const struct {
    const char* name;
    std::string bytes;
    Keys keys;
  } cases[] = {
      {"an answer cut by Enter", "\x1B_Gi=31;O\r", {C(0x0D)}},
      {"its end cut by a letter", "\x1B_Gi=31;OK\x1Bx", {C('x')}},
      {"its end cut by Esc", "\x1B_Gi=31;OK\x1B\x1B", {C(KeyEsc)}},
      {"longer than any answer", "\x1B_G" + std::string(600, 'A') + "\x1B\\z", {C('z')}},
      {"esc, underscore and no G", "\x1B_x", {C(KeyEsc), C('_'), C('x')}},
      {"esc and underscore alone", "\x1B_", {C(KeyEsc), C('_')}},
      {"a cursor report", "\x1B[12;40R", {}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    Keys out;
    Feed(decoder, c.bytes, out);
    // Both calls come before the comparison, so the expected keys include what the decoder still
    // held, such as the Esc and underscore of a bare "\x1B_".
    decoder.Timeout(out);
    decoder.Flush(out);
    EXPECT_EQ(out, c.keys) << c.name;
  }
}

// A sequence whose rest never comes waits through the patience, then it is dropped and the
// keys go on.
TEST(KeyDecoder, ASequenceCutForGoodIsDroppedAfterThePatience) {
  KeyDecoder decoder;
  Keys out;
  Feed(decoder, "\x1B[?62;4", out);
  for (int delay = 0; delay < KeyDecoder::kSequencePatience - 1; ++delay) decoder.Timeout(out);
  EXPECT_TRUE(decoder.Pending());
  // This call makes the number of delays equal to kSequencePatience, and the sequence is given up.
  decoder.Timeout(out);
  EXPECT_FALSE(decoder.Pending());
  // q could itself end a CSI sequence, so getting it as a key shows that nothing of the cut one is
  // left.
  Feed(decoder, "q", out);
  EXPECT_EQ(out, Keys{C('q')});
  EXPECT_EQ(decoder.TakeReports(), "");
}

}  // namespace
}  // namespace dlx
