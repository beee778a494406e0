#pragma once
// Texts laid out in columns, as every screen, the report and dlx_calc write them.

#include <cstddef>
#include <string>
#include <string_view>

namespace dlx {

// `text` right-aligned in `width` columns; a wider text stays whole.
std::string RightAligned(std::string_view text, std::size_t width);

// The first `count` characters, or all of them.
std::string_view FirstChars(std::string_view text, std::size_t count);

// The main form writes the two ratio labels from this column; dlx_calc's ratio lines are the
// form's rows from here on.
inline constexpr int kRatioLabelColumn = 3;

// The column where a ratio field starts: right behind the label's first "[", else one blank
// behind its first ":", else column 52.
int RatioFieldColumn(std::string_view label);

}  // namespace dlx
