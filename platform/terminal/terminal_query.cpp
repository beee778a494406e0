/*
 * Builds the escape sequences that ask a terminal about its pictures and sizes, and picks the
 * answers out of the bytes that come in. Add collects a possible answer in `held_` while `state_`
 * tells how far it has got; then Take or TakeKitty records it in `answers_`, or GiveBack passes
 * the bytes on as typed. In the ground state `held_` is empty, and Finish releases what is still
 * held when the wait ends. AfterResize lays a second set of answers over the first.
 */
#include "platform/terminal/terminal_query.h"

#include <charconv>
#include <string_view>

namespace dlx {

namespace {

// Longer than any answer; a longer sequence is typed bytes or noise.
constexpr std::size_t kLongestAnswer = 128;

// The numbers of a CSI sequence's parameters, after the prefix; empty ones as 0.
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> out;
  for (;;) {
    const std::size_t end = params.find(';');
    const std::string_view field = params.substr(0, end);
    int value = 0;
    const auto [ptr, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // A field that is no number, or too large for an int, becomes -1, which makes Take refuse the
    // whole sequence: "x;4" gives {-1, 4}, "62;" gives {62, 0}. Empty `params` still give {0}, so
    // callers may read the first number.
    if (error != std::errc{} || ptr != field.data() + field.size()) value = field.empty() ? 0 : -1;
    out.push_back(value);
    if (end == std::string_view::npos) return out;
    params.remove_prefix(end + 1);
  }
}

bool Positive(int a, int b) { return a > 0 && b > 0; }

}  // namespace

// The kitty query sends a 1 x 1 image that is never kept (a=q); id 31 picks its answer out.
std::string TerminalQueryRequest(QueryChoice choice) {
  std::string request;
  if (choice.kitty) request += "\x1B_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1B\\";
  if (choice.sixel) request += "\x1B[?2;1;0S\x1B[?1;1;0S";
  return request + "\x1B[16t\x1B[14t\x1B[c";
}

std::string ResizeRequest(QueryChoice choice) {
  return (choice.sixel ? "\x1B[?2;1;0S" : "") + std::string("\x1B[16t\x1B[14t\x1B[c");
}

bool AskAgainAfterResize(const TerminalAnswers& answers) {
  // Testing widths is enough: the parser stores a width only together with its height, and only
  // when both are positive.
  return answers.deviceAttributes &&
         (answers.cellWidthPx > 0 || answers.areaWidthPx > 0 || answers.sixelMaxWidthPx > 0);
}

TerminalAnswers AfterResize(const TerminalAnswers& before, const TerminalAnswers& again) {
  if (!again.deviceAttributes) return before;
  TerminalAnswers after = before;
  after.cellWidthPx = again.cellWidthPx;
  after.cellHeightPx = again.cellHeightPx;
  after.areaWidthPx = again.areaWidthPx;
  after.areaHeightPx = again.areaHeightPx;
  // The cell and area sizes above are copied even when 0, but the sixel limit is replaced only by
  // a positive one: after the refusal ?2;3;0S the earlier limit stays.
  if (again.sixelMaxWidthPx > 0) {
    after.sixelMaxWidthPx = again.sixelMaxWidthPx;
    after.sixelMaxHeightPx = again.sixelMaxHeightPx;
  }
  return after;
}

void TerminalAnswerParser::Add(std::uint8_t byte, std::string& typed) {
  const char c = static_cast<char>(byte);
  switch (state_) {
    case State::kGround:
      if (byte == 0x1B) {
        held_ = c;
        state_ = State::kEscape;
      } else {
        typed += c;
      }
      return;
    case State::kEscape:
      if (byte == 0x1B) {  // Esc typed: the second may begin an answer
        typed += held_;
        return;
      }
      held_ += c;
      if (c == '[') {
        state_ = State::kCsi;
      } else if (c == '_') {
        state_ = State::kApc;
      } else {
        GiveBack(typed);
      }
      return;
    case State::kCsi:
      held_ += c;
      if (byte >= 0x40 && byte <= 0x7E) {
        const std::size_t before = held_.size();
        Take(byte);
        // Take reports success only by clearing `held_`, which has at least three bytes here, so
        // an unchanged size means it refused.
        if (held_.size() == before) GiveBack(typed);  // not an answer: a key such as an arrow
        return;
      }
      // At the 129th held byte, or at a control byte, everything held goes back, this byte
      // included, and what follows is read from the ground state.
      if (held_.size() > kLongestAnswer || byte < 0x20) GiveBack(typed);
      return;
    case State::kApc:
    case State::kApcEscape:
      held_ += c;
      if (state_ == State::kApcEscape && c == '\\') {
        TakeKitty();
        held_.clear();
        state_ = State::kGround;
        return;
      }
      state_ = byte == 0x1B ? State::kApcEscape : State::kApc;
      // The third byte must be G, so TakeKitty sees only text from ESC _ G to ESC \, at least the
      // five bytes it strips.
      if (held_.size() > kLongestAnswer || (held_.size() == 3 && c != 'G')) GiveBack(typed);
      return;
  }
}

void TerminalAnswerParser::Finish(std::string& typed) {
  if (state_ != State::kGround) GiveBack(typed);
}

void TerminalAnswerParser::GiveBack(std::string& typed) {
  typed += held_;
  held_.clear();
  state_ = State::kGround;
}

// An answer is taken off `held_`; anything else is left for GiveBack.
void TerminalAnswerParser::Take(std::uint8_t final) {
  // Strips ESC [ and the final byte: ESC[6;23;10t leaves "6;23;10", a cell 23 high and 10 wide.
  const std::string_view body = std::string_view(held_).substr(2, held_.size() - 3);
  const bool privateForm = body.starts_with('?');
  const std::vector<int> n = Numbers(privateForm ? body.substr(1) : body);
  for (const int v : n) {
    if (v < 0) return;
  }
  if (final == 'c' && privateForm) {
    answers_.deviceAttributes = true;
    // The first number is not an attribute, so the search for 4 starts at the second: ?62;4c means
    // sixel.
    for (std::size_t i = 1; i < n.size(); ++i) answers_.sixel = answers_.sixel || n[i] == 4;
  } else if (final == 'S' && privateForm && n.size() >= 3 && n[1] == 0) {
    if (n[0] == 1) answers_.colourRegisters = n[2];
    if (n[0] == 2 && n.size() >= 4 && Positive(n[2], n[3])) {
      answers_.sixelMaxWidthPx = n[2];
      answers_.sixelMaxHeightPx = n[3];
    }
  } else if (final == 'S' && privateForm && n.size() >= 2) {
    // Refused or not known: an answer all the same.
  } else if (final == 't' && !privateForm && n.size() == 3 && (n[0] == 6 || n[0] == 4)) {
    if (n[0] == 6 && Positive(n[1], n[2])) {
      answers_.cellHeightPx = n[1];
      answers_.cellWidthPx = n[2];
    }
    if (n[0] == 4 && Positive(n[1], n[2])) {
      answers_.areaHeightPx = n[1];
      answers_.areaWidthPx = n[2];
    }
  } else {
    return;
  }
  held_.clear();
  state_ = State::kGround;
}

// ESC _ G i=31;OK ESC \ where the terminal shows kitty images; an error message otherwise.
void TerminalAnswerParser::TakeKitty() {
  const std::string_view body = std::string_view(held_).substr(3, held_.size() - 5);
  const std::size_t semicolon = body.find(';');
  if (semicolon == std::string_view::npos) return;
  const std::string_view keys = body.substr(0, semicolon);
  if (keys.find("i=31") == std::string_view::npos) return;
  answers_.kitty = answers_.kitty || body.substr(semicolon + 1) == "OK";
}

}  // namespace dlx
