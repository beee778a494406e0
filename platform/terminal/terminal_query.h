#pragma once
// What the terminal says about its pictures, asked once: device attributes (sixel is
// attribute 4), the kitty graphics query, XTSMGRAPHICS for the largest sixel image and the
// colour registers, and the cell and text-area sizes in pixels. Every terminal answers the
// device attributes, and it is asked last, so its answer ends the wait. The answers arrive
// among the keys the user types meanwhile; the parser takes them out and keeps the keys, in
// order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dlx {

// What is worth asking: the kitty graphics query only where kitty images may be chosen and
// no tmux or screen sits between (each takes the query for a title or status line), the
// sixel limits only where sixel may be chosen. The cell and text-area sizes, which every
// mode's shape needs, and the device attributes that end the wait are always asked.
struct QueryChoice {
  bool kitty = true;
  bool sixel = true;
  friend bool operator==(const QueryChoice&, const QueryChoice&) = default;
};

// The bytes that ask what `choice` says, the device attributes last.
std::string TerminalQueryRequest(QueryChoice choice = {});
// Asks again what a resize changes, ended by the device attributes: the cell and text-area
// sizes and the largest sixel image, which xterm gives as its window's size.
std::string ResizeRequest(QueryChoice choice = {});

struct TerminalAnswers {
  bool deviceAttributes = false;  // answered at all
  bool sixel = false;
  bool kitty = false;
  int sixelMaxWidthPx = 0;  // 0: not said
  int sixelMaxHeightPx = 0;
  int colourRegisters = 0;
  int cellWidthPx = 0;
  int cellHeightPx = 0;
  int areaWidthPx = 0;
  int areaHeightPx = 0;
  friend bool operator==(const TerminalAnswers&, const TerminalAnswers&) = default;
};

// Whether a resize is worth asking about: the terminal said a size that a resize changes.
bool AskAgainAfterResize(const TerminalAnswers& answers);
// The answers after a resize: the sizes asked again where they came; all as they were when the
// terminal did not answer in time.
TerminalAnswers AfterResize(const TerminalAnswers& before, const TerminalAnswers& again);

// A push parser like the key decoder's: bytes that are no answer come out as typed, in the
// order they came.
class TerminalAnswerParser {
 public:
  void Add(std::uint8_t byte, std::string& typed);
  // The wait is over: a sequence begun but not finished was typed.
  void Finish(std::string& typed);
  const TerminalAnswers& Answers() const { return answers_; }
  // The device attributes came: no other answer follows.
  bool Done() const { return answers_.deviceAttributes; }

 private:
  enum class State : std::uint8_t { kGround, kEscape, kCsi, kApc, kApcEscape };
  void Take(std::uint8_t final);
  void TakeKitty();
  void GiveBack(std::string& typed);

  TerminalAnswers answers_;
  State state_ = State::kGround;
  std::string held_;
};

}  // namespace dlx
