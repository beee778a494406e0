#pragma once
// The language text: 311 numbered text slots read once at start-up, the slots after them that
// the original never had (English built in where a file has no line for them), and the lists
// derived from fixed slots. Every word the full-screen program shows comes from here.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/system/line_console.h"
#include "core/text/text_slots.h"

namespace dlx {

inline constexpr int kTextSlotCount = 311;  // the original's
inline constexpr int kLastTextSlot = 344;
inline constexpr std::size_t kTextSlotLength = 80;
inline constexpr std::size_t kElementLabelLength = 8;

class LangText;
class TextLines;
std::optional<LangText> ParseLines(TextLines& lines);

class LangText {
 public:
  LangText();

  // Text slot n, 1 <= n <= kLastTextSlot; at most 80 characters of code page 437.
  const std::string& Slot(int n) const { return slots_.at(static_cast<std::size_t>(n - 1)); }
  void SetSlot(int n, std::string text);  // cut to 80 characters; refills the derived lists
  // Whether slot n is the language's own (every original slot) rather than built-in English.
  bool OwnSlot(int n) const { return n <= kTextSlotCount || own_.at(static_cast<std::size_t>(n - kTextSlotCount - 1)); }

  // Phase fields 1 to 8 of the classic diagram (slots 2 to 9), index 0 = field 1.
  const std::array<std::string, 8>& PhaseFieldNames() const { return phaseFieldNames_; }
  // Zones 1 to 4 of the classic diagram (slots 10 to 13).
  const std::array<std::string, 4>& ZoneNames() const { return zoneNames_; }
  // Labels of C, Si, Mn, Cr, Ni, Mo, Nb, Cu, N, the Cr-equivalent and the Ni-equivalent
  // rows, in display order (Cu before N), each cut to 8 characters.
  const std::array<std::string, 11>& ElementLabels() const { return elementLabels_; }
  const std::string& BaseDbName() const { return Slot(text_slot::kBaseDbName); }
  const std::string& FillerDbName() const { return Slot(text_slot::kFillerDbName); }
  // Slot 143, or "YN" when its first two characters are not printable letters: a question
  // asked with keys nobody can type would never be answered.
  const std::string& YesNoKeys() const;

 private:
  friend std::optional<LangText> ParseLines(TextLines& lines);
  void DeriveLists();

  std::array<std::string, kLastTextSlot> slots_{};
  std::array<bool, kLastTextSlot - kTextSlotCount> own_{};
  std::array<std::string, 8> phaseFieldNames_{};
  std::array<std::string, 4> zoneNames_{};
  std::array<std::string, 11> elementLabels_{};
};

// Parses a language text file held in memory. std::nullopt when the version line does not
// begin with "#(@)V2", or a line is longer than kMaxTextLineLength (no language file has
// one). Lines end at CR LF, and also at a lone CR or LF so that a file saved by a Linux
// editor still reads; a byte 1Ah ends the file. The slots after the 311 are read from the
// lines that follow, where there are any; a line too long for one of them ends the reading
// there without refusing the file, which no original file has.
std::optional<LangText> ParseLangText(std::span<const std::uint8_t> bytes);
// The same from lines of a file; lines after the last slot are not read at all. A read
// error is a fatal run-time error.
std::optional<LangText> ParseLines(TextLines& lines);

// Loads the file named `textFileName`, asking on the console for another name while it
// cannot be opened or has a bad version line. `textFileName` is replaced by a name typed
// at the prompt. Read errors after the version line are fatal run-time errors.
LangText LoadLangText(LineConsole& console, std::string& textFileName);

}  // namespace dlx
