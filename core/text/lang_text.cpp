/*
 * Turns a language file into numbered text slots and loads it at start-up, asking for another name
 * until a file parses. LoadLangText opens the file and hands its lines to ParseLines, which checks
 * the version line and fills the slots in line order. ParseLines writes the slots directly, not
 * through SetSlot, so it must call DeriveLists itself at the end: the phase, zone and element
 * lists are copies and go stale when a slot changes without it.
 */
#include "core/text/lang_text.h"

#include <cerrno>
#include <vector>

#include "core/system/file.h"
#include "core/system/run_time_error.h"
#include "core/text/lang_text_builtin.h"
#include "core/text/text_lines.h"
#include "core/text/text_slots.h"

namespace dlx {

namespace {

constexpr std::string_view kMagic = "#(@)V2";
constexpr std::size_t kVersionLength = 13;
constexpr std::size_t kTagLength = 13;
constexpr std::size_t kReadBufferBytes = 60800;

// Deletes the first double quote, then the first of what remains; all else stays.
std::string RemoveTwoQuotes(std::string_view raw) {
  std::string text(raw);
  for (int i = 0; i < 2; ++i) {
    if (const auto quote = text.find('"'); quote != std::string::npos) text.erase(quote, 1);
  }
  return text;
}

// The 80 characters are taken after the 13 of the tag and before the quotes are removed, so a text
// whose opening quote is inside the cut and whose closing quote is beyond it keeps 79.
std::string SlotTextOf(std::string_view line) {
  if (line.size() <= kTagLength) return {};
  return RemoveTwoQuotes(line.substr(kTagLength, kTextSlotLength));
}

void AskForAnotherName(LineConsole& console, std::string_view error, std::string& textFileName) {
  console.WriteLine(error);
  console.Write("Please input filename for Text: ");
  textFileName = console.ReadLine(kTextSlotLength);
  console.EndLine();
  console.Write("Retry ");
}

// A letter of code page 437: ASCII or one of the accented letters a keyboard gives.
bool IsLetter(char c) {
  // A plain char may be negative from 80h on, and the ranges for the accented letters would then
  // never match.
  const auto b = static_cast<unsigned char>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0x80 && b <= 0x9A) || (b >= 0xA0 && b <= 0xA5);
}

}  // namespace

const std::string& LangText::YesNoKeys() const {
  // Static because the method returns a reference to it.
  static const std::string kFallback = "YN";
  const std::string& keys = Slot(text_slot::kYesNoKeys);
  // The length is tested first, so that both characters exist when they are looked at.
  return keys.size() >= 2 && IsLetter(keys[0]) && IsLetter(keys[1]) ? keys : kFallback;
}

LangText::LangText() {
  // Slots 1 to 311 start empty; the later ones start in English, which stays wherever a file has
  // no line for them.
  for (int n = kTextSlotCount + 1; n <= kLastTextSlot; ++n) {
    slots_[static_cast<std::size_t>(n - 1)] = BuiltInSlotText(n);
  }
  DeriveLists();
}

void LangText::SetSlot(int n, std::string text) {
  if (text.size() > kTextSlotLength) text.resize(kTextSlotLength);
  slots_.at(static_cast<std::size_t>(n - 1)) = std::move(text);
  // Slot 312 is entry 0 of own_; the original slots have no entry, as OwnSlot answers true for
  // them.
  if (n > kTextSlotCount) own_.at(static_cast<std::size_t>(n - kTextSlotCount - 1)) = true;
  DeriveLists();
}

void LangText::DeriveLists() {
  for (std::size_t i = 0; i < phaseFieldNames_.size(); ++i) {
    phaseFieldNames_[i] = Slot(text_slot::PhaseFieldName(static_cast<int>(i) + 1));
  }
  for (std::size_t i = 0; i < zoneNames_.size(); ++i) {
    zoneNames_[i] = Slot(text_slot::ZoneName(static_cast<int>(i) + 1));
  }
  using namespace text_slot;
  constexpr std::array<int, 11> kLabelSlots = {kElementC,  kElementSi,   kElementMn,  kElementCr,
                                               kElementNi, kElementMo,   kElementNb,  kElementCu,
                                               kElementN,  kElementCrEq, kElementNiEq};
  for (std::size_t i = 0; i < kLabelSlots.size(); ++i) {
    elementLabels_[i] = Slot(kLabelSlots[i]).substr(0, kElementLabelLength);
  }
}

std::optional<LangText> ParseLines(TextLines& lines) {
  std::string line;
  const auto next = [&lines, &line] {
    const TextLines::Status status = lines.Next(line);
    if (status == TextLines::Status::kReadError) ThrowIoError(lines.Error(), IoDirection::kRead);
    return status;
  };
  if (next() != TextLines::Status::kLine || !std::string_view(line).substr(0, kVersionLength).starts_with(kMagic)) {
    return std::nullopt;
  }
  LangText text;
  for (int n = 1; n <= kTextSlotCount; ++n) {
    const TextLines::Status status = next();
    // Among the first 311 slots a line too long refuses the file, while an early end leaves the
    // remaining slots empty.
    if (status == TextLines::Status::kTooLong) return std::nullopt;
    if (status == TextLines::Status::kEnd) break;
    text.slots_[static_cast<std::size_t>(n - 1)] = SlotTextOf(line);
  }
  // The first status other than a line ends this loop without refusing the file, and the slots not
  // reached keep their English and stay marked as not own.
  for (int n = kTextSlotCount + 1; n <= kLastTextSlot && next() == TextLines::Status::kLine; ++n) {
    text.slots_[static_cast<std::size_t>(n - 1)] = SlotTextOf(line);
    text.own_[static_cast<std::size_t>(n - kTextSlotCount - 1)] = true;
  }
  text.DeriveLists();
  return text;
}

std::optional<LangText> ParseLangText(std::span<const std::uint8_t> bytes) {
  TextLines lines(bytes);
  return ParseLines(lines);
}

LangText LoadLangText(LineConsole& console, std::string& textFileName) {
  for (;;) {
    console.Write("Initializing: ");
    std::optional<File> file = File::OpenRegular(textFileName, OpenMode::kRead);
    // errno is read straight after the failed open, before console output could change it.
    if (!file && errno == kNotRegularFile) {
      AskForAnotherName(console, "Error: " + textFileName + " is not a regular file.", textFileName);
      continue;
    }
    if (!file) {
      // An empty name is no file either, so the prompt simply comes again.
      AskForAnotherName(console, "Error: no such Text-File.", textFileName);
      continue;
    }
    TextLines lines(*file, kReadBufferBytes);
    std::optional<LangText> text = ParseLines(lines);
    // Closed before the result is judged, so no file is left open while the next name is asked
    // for.
    if (const int rc = file->Close(); rc != 0) ThrowIoError(rc, IoDirection::kRead);
    if (!text) {
      AskForAnotherName(console, "Error: bad magic number.", textFileName);
      continue;
    }
    console.WriteLine("done.");
    return std::move(*text);
  }
}

}  // namespace dlx
