#pragma once
// Terminal input bytes turned into the keys of the PC keyboard: a character, or an extended
// key (a zero and a scan code, as the BIOS delivers it). A push parser: the backend feeds
// every byte it reads and calls Timeout when no byte followed within the escape delay, so a
// lone Esc is told from the start of a key sequence without a noticeable wait.
//
// The terminal's answers to queries come among the keys, at any time of the run and over a
// slow link in pieces: control sequences that are no key (CSI ? ... c, CSI 6;h;w t, ...) and
// kitty's APC G ... ST. They are never keys; whole ones are kept for TakeReports.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dlx {

struct PcKey {
  enum class Kind : std::uint8_t {
    kCharacter,  // `code` is the character byte (code page 437)
    kExtended,   // `code` is the scan code that follows the zero byte
    kBreak,      // Ctrl-C on the terminal: the Ctrl-Break of the PC, not a key
  };
  Kind kind = Kind::kCharacter;
  std::uint8_t code = 0;

  static constexpr PcKey Char(std::uint8_t c) { return {Kind::kCharacter, c}; }
  static constexpr PcKey Extended(std::uint8_t scan) { return {Kind::kExtended, scan}; }
  static constexpr PcKey Break() { return {Kind::kBreak, 0}; }
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

// Sequences of the terminal's own description (terminfo) that the built-in forms of xterm,
// the Linux console, rxvt and VT220 do not cover; matched before them.
struct KeySequence {
  std::string bytes;
  PcKey key;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(std::vector<KeySequence> extraSequences = {});

  // Feeds one byte; keys it completes are appended to `out`.
  void Add(std::uint8_t byte, std::vector<PcKey>& out);
  // Nothing followed within the escape delay: a pending Esc (or Alt-[ / Alt-O) is taken as
  // it stands. A sequence begun further, which a slow link may have cut, waits for its rest
  // through a few delays (kSequencePatience) and is then dropped.
  void Timeout(std::vector<PcKey>& out);
  // The input ended: what is held is taken as Timeout takes it, and nothing waits on.
  void Flush(std::vector<PcKey>& out);
  // Bytes are held back waiting for the rest of a sequence.
  bool Pending() const { return !pending_.empty(); }
  // The whole answers that came since the last call, one after the other as they came.
  std::string TakeReports() { return std::exchange(reports_, {}); }

  // Delays a cut sequence waits through: with the escape delay, 250 ms.
  static constexpr int kSequencePatience = 10;

 private:
  void Start(std::uint8_t byte, std::vector<PcKey>& out);
  void AddEscape(std::uint8_t byte, std::vector<PcKey>& out);
  void AddApplicationCommand(std::uint8_t byte, std::vector<PcKey>& out);
  void AddUtf8(std::uint8_t byte, std::vector<PcKey>& out);
  bool MatchExtra(std::vector<PcKey>& out);
  void Report();

  std::vector<KeySequence> extras_;
  std::string pending_;
  std::string reports_;
  std::size_t utf8Remaining_ = 0;
  int timeouts_ = 0;  // delays the pending sequence has waited through
  bool discarding_ = false;
};

// All keys of a whole byte string, as when it arrived at once and then nothing more.
std::vector<PcKey> DecodeKeys(std::string_view bytes);

}  // namespace dlx
