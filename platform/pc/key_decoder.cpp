#include "platform/pc/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/text/cp437.h"
#include "platform/pc/pc_keys.h"

namespace dlx {

namespace {

// Longer than any key and than the terminals' answers (device attributes of forty bytes).
constexpr std::size_t kMaxSequenceBytes = 128;
// A kitty answer carries at most an error message.
constexpr std::size_t kMaxCommandBytes = 512;

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl).
PcKey WithModifier(const ScanSet& set, int modifier) {
  const int bits = modifier > 1 ? modifier - 1 : 0;
  return PcKey::Extended(ScanWith(set, {.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0}));
}

// The plain key of a control byte or character typed on the terminal.
PcKey CharacterKey(std::uint8_t byte) {
  switch (byte) {
    case 0x00: return PcKey::Extended(scan::kCtrlAt);
    case 0x03: return PcKey::Break();
    case 0x7F: return PcKey::Char(0x08);  // the terminal's Backspace
    default: return PcKey::Char(byte);
  }
}

const ScanSet* FinalKey(char final) {
  switch (final) {
    case 'A': return &scan::kUpKeys;
    case 'B': return &scan::kDownKeys;
    case 'C': return &scan::kRightKeys;
    case 'D': return &scan::kLeftKeys;
    case 'H': return &scan::kHomeKeys;
    case 'F': return &scan::kEndKeys;
    case 'P': return &scan::kFunctionKeys[0];
    case 'Q': return &scan::kFunctionKeys[1];
    case 'R': return &scan::kFunctionKeys[2];
    case 'S': return &scan::kFunctionKeys[3];
    default: return nullptr;
  }
}

const ScanSet* TildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return &scan::kHomeKeys;
    case 2: return &scan::kInsertKeys;
    case 3: return &scan::kDeleteKeys;
    case 4:
    case 8: return &scan::kEndKeys;
    case 5: return &scan::kPgUpKeys;
    case 6: return &scan::kPgDnKeys;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return &scan::kFunctionKeys[static_cast<std::size_t>(number - 11)];
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return &scan::kFunctionKeys[static_cast<std::size_t>(number - 12)];
    case 23:
    case 24: return &scan::kFunctionKeys[static_cast<std::size_t>(number - 13)];
    default: return nullptr;
  }
}

// Numeric parameters of a CSI or SS3 body ("1;5"); missing ones are 1.
std::array<int, 2> Parameters(std::string_view body) {
  std::array<int, 2> p = {1, 1};
  std::size_t index = 0;
  int value = -1;
  for (const char c : body) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 9999) value = 9999;
    } else if (c == ';') {
      if (index < p.size() && value >= 0) p[index] = value;
      ++index;
      value = -1;
    } else {
      return {0, 0};  // private or intermediate bytes: not a key this decoder knows
    }
  }
  if (index < p.size() && value >= 0) p[index] = value;
  return p;
}

// ESC [ body final, ESC O body final.
std::optional<PcKey> ControlSequenceKey(bool ss3, std::string_view body, char final) {
  const auto [first, modifier] = Parameters(body);
  if (first == 0) return std::nullopt;
  if (ss3) {
    if (final == 'M') return PcKey::Char(0x0D);  // keypad Enter
    if (final >= 'j' && final <= 'y') return PcKey::Char(static_cast<std::uint8_t>("*+,-./0123456789"[final - 'j']));
    if (const ScanSet* set = FinalKey(final)) return WithModifier(*set, first > 1 ? first : modifier);
    return std::nullopt;
  }
  if (final == 'Z') return PcKey::Extended(scan::kShiftTab);
  if (final == '~') {
    if (const ScanSet* set = TildeKey(first)) return WithModifier(*set, modifier);
    return std::nullopt;
  }
  // A CSI with a first number other than 1 and one of these finals is a report, not a key.
  if (first != 1) return std::nullopt;
  if (const ScanSet* set = FinalKey(final)) return WithModifier(*set, modifier);
  return std::nullopt;
}

bool IsFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool IsBody(std::uint8_t b) { return b >= 0x20 && b <= 0x3F; }

}  // namespace

KeyDecoder::KeyDecoder(std::vector<KeySequence> extraSequences) : extras_(std::move(extraSequences)) {
  std::erase_if(extras_, [](const KeySequence& s) { return s.bytes.size() < 2 || s.bytes[0] != '\x1B'; });
}

void KeyDecoder::Add(std::uint8_t byte, std::vector<PcKey>& out) {
  if (discarding_) {
    // The rest of an overlong sequence, up to its final byte, is no key either.
    if (IsBody(byte)) return;
    discarding_ = false;
    if (IsFinal(byte)) return;
  }
  timeouts_ = 0;
  if (pending_.empty()) {
    Start(byte, out);
  } else if (pending_.starts_with("\x1B_G")) {
    AddApplicationCommand(byte, out);
  } else if (static_cast<std::uint8_t>(pending_[0]) == KeyEsc) {
    AddEscape(byte, out);
  } else {
    AddUtf8(byte, out);
  }
}

void KeyDecoder::Start(std::uint8_t byte, std::vector<PcKey>& out) {
  if (byte == KeyEsc) {
    pending_.assign(1, '\x1B');
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    pending_.assign(1, static_cast<char>(byte));
    utf8Remaining_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
  } else if (byte >= 0x80) {
    // A stray continuation or an invalid lead byte: not a key.
  } else {
    out.push_back(CharacterKey(byte));
  }
}

bool KeyDecoder::MatchExtra(std::vector<PcKey>& out) {
  bool prefix = false;
  for (const KeySequence& s : extras_) {
    if (s.bytes == pending_) {
      out.push_back(s.key);
      pending_.clear();
      return true;
    }
    if (s.bytes.starts_with(pending_)) prefix = true;
  }
  return prefix;
}

void KeyDecoder::AddEscape(std::uint8_t byte, std::vector<PcKey>& out) {
  if (pending_ == "\x1B_") {
    // ESC _ G begins kitty's answer; no key sends it. Otherwise Esc and '_' were typed.
    if (byte == 'G') {
      pending_.push_back('G');
      return;
    }
    pending_.clear();
    out.push_back(PcKey::Char(KeyEsc));
    out.push_back(PcKey::Char('_'));
    Start(byte, out);
    return;
  }
  pending_.push_back(static_cast<char>(byte));
  if (MatchExtra(out)) return;
  const std::string_view seq = pending_;
  if (seq.size() == 2) {
    if (byte == '[' || byte == 'O' || byte == '_') return;
    pending_.clear();
    // Esc and a character at once is Alt with that character, as terminals send it; a
    // control byte or one without an Alt form is Esc followed by that key.
    if (const auto scan = AltScanOf(byte)) {
      out.push_back(PcKey::Extended(*scan));
      return;
    }
    out.push_back(PcKey::Char(KeyEsc));
    Start(byte, out);
    return;
  }
  const bool ss3 = seq[1] == 'O';
  if (!ss3 && seq.size() == 3 && byte == '[') return;  // the Linux console's F1 to F5: ESC [ [ A..E
  if (!ss3 && seq.size() == 4 && seq[2] == '[') {
    pending_.clear();
    if (byte >= 'A' && byte <= 'E') {
      out.push_back(PcKey::Extended(scan::kFunctionKeys[static_cast<std::size_t>(byte - 'A')].plain));
    }
    return;
  }
  if (IsFinal(byte)) {
    const std::optional<PcKey> key = ControlSequenceKey(ss3, seq.substr(2, seq.size() - 3), static_cast<char>(byte));
    if (key) {
      out.push_back(*key);
      pending_.clear();
    } else if (ss3) {
      pending_.clear();
    } else {
      Report();  // a control sequence that is no key: an answer, or a report such as focus
    }
    return;
  }
  if (IsBody(byte)) {
    if (seq.size() >= kMaxSequenceBytes) {
      pending_.clear();
      discarding_ = true;
    }
    return;
  }
  // Not a sequence after all: what came so far is dropped, the byte starts anew.
  pending_.clear();
  Start(byte, out);
}

// Held from ESC _ G to its end, ESC \\ (one longer than any answer is dropped there); a
// control byte or ESC and another byte shows a cut or garbled answer: what came is dropped,
// and the byte that showed it is read anew.
void KeyDecoder::AddApplicationCommand(std::uint8_t byte, std::vector<PcKey>& out) {
  if (static_cast<std::uint8_t>(pending_.back()) == KeyEsc) {
    if (byte == '\\') {
      pending_.push_back('\\');
      if (pending_.size() > kMaxCommandBytes) pending_.clear();  // no answer of ours
      Report();
      return;
    }
    pending_.clear();
    Start(byte, out);
    return;
  }
  if (byte == KeyEsc) {
    pending_.push_back('\x1B');
    return;
  }
  if (byte < 0x20 || byte == 0x7F) {
    pending_.clear();
    Start(byte, out);
    return;
  }
  if (pending_.size() <= kMaxCommandBytes) pending_.push_back(static_cast<char>(byte));
}

void KeyDecoder::Report() {
  reports_ += pending_;
  pending_.clear();
}

void KeyDecoder::AddUtf8(std::uint8_t byte, std::vector<PcKey>& out) {
  if (byte < 0x80 || byte > 0xBF) {
    pending_.clear();
    Start(byte, out);
    return;
  }
  pending_.push_back(static_cast<char>(byte));
  if (--utf8Remaining_ > 0) return;
  const auto lead = static_cast<std::uint8_t>(pending_[0]);
  char32_t c = lead >= 0xF0 ? (lead & 0x07u) : lead >= 0xE0 ? (lead & 0x0Fu) : (lead & 0x1Fu);
  for (std::size_t i = 1; i < pending_.size(); ++i) c = (c << 6) | (static_cast<std::uint8_t>(pending_[i]) & 0x3Fu);
  pending_.clear();
  // Characters code page 437 has no glyph for cannot be typed on the PC either.
  if (const auto b = UnicodeToCp437(c); b && *b >= 0x80) out.push_back(PcKey::Char(*b));
}

void KeyDecoder::Timeout(std::vector<PcKey>& out) {
  // Keys come from the terminal whole; a sequence held this far is an answer or a key that
  // a slow link cut, and its rest comes later.
  if (pending_.size() >= 3 && static_cast<std::uint8_t>(pending_[0]) == KeyEsc && ++timeouts_ < kSequencePatience) {
    return;
  }
  Flush(out);
}

void KeyDecoder::Flush(std::vector<PcKey>& out) {
  if (pending_ == "\x1B_") {
    out.push_back(PcKey::Char(KeyEsc));
    out.push_back(PcKey::Char('_'));
  } else if (pending_ == "\x1B") {
    out.push_back(PcKey::Char(KeyEsc));
  } else if (pending_ == "\x1B[") {
    out.push_back(PcKey::Extended(scan::kAltLeftBracket));
  } else if (pending_ == "\x1BO") {
    out.push_back(PcKey::Extended(scan::kAltO));
  }
  pending_.clear();
  utf8Remaining_ = 0;
  timeouts_ = 0;
  discarding_ = false;
}

std::vector<PcKey> DecodeKeys(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<PcKey> keys;
  for (const char b : bytes) decoder.Add(static_cast<std::uint8_t>(b), keys);
  decoder.Flush(keys);
  return keys;
}

}  // namespace dlx
