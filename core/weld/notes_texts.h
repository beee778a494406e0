#pragma once
// The notes on a joint in words and columns, from the language text, as the notes screen,
// its print and dlx_calc --notes show them.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/lang_text.h"
#include "core/weld/weld_notes.h"

namespace dlx {

inline constexpr std::size_t kNotesLineLength = 78;

struct NotesNames {
  std::string_view baseA;
  std::string_view baseB;
};

// How the lines of the three conditions show their value: in the slot's field between its
// brackets, for the screen to edit, or in the brackets' place, as printed.
enum class FieldStyle { kBracketed, kPlain };

struct NotesText {
  std::vector<std::string> lines;  // each at most kNotesLineLength characters
  // The lines of thickness, heat input and hydrogen; none without preheat conditions.
  std::vector<std::size_t> fieldLines;
};

// The title is text slot 312; these are the lines below it.
NotesText NotesTextOf(const WeldNotes& notes, const NotesNames& names, const PreheatConditions& conditions,
                      const LangText& text, FieldStyle style);

// A condition as its field shows it: one decimal.
std::string ConditionText(double value);

// `label` with the text between its first "[" and the "]" after it replaced by `value`: in
// the field from its left as the field editor shows it (kBracketed; a wider value stays
// whole) or instead of the brackets (kPlain). A label without a field gets the value after a
// blank.
std::string FieldLine(std::string_view label, std::string_view value, FieldStyle style);

// Where the field of `label` lies: the offset after its "[" and its width; width 0 without.
struct FieldSpan {
  std::size_t offset = 0;
  std::size_t width = 0;
};
FieldSpan FieldOf(std::string_view label);

}  // namespace dlx
