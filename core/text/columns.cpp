/*
 * Pads and cuts text by bytes and works out where a ratio field starts from the marks in its
 * label.
 */
#include "core/text/columns.h"

namespace dlx {

std::string RightAligned(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

std::string_view FirstChars(std::string_view text, std::size_t count) { return text.substr(0, count); }

int RatioFieldColumn(std::string_view label) {
  constexpr int kWithoutMarks = 52;
  // A bracket wins over an earlier colon: in "a:b [c" it stands at index 4, giving 3 + 4 + 1 = 8.
  if (const std::size_t bracket = label.find('['); bracket != std::string_view::npos) {
    return kRatioLabelColumn + static_cast<int>(bracket) + 1;
  }
  if (const std::size_t colon = label.find(':'); colon != std::string_view::npos) {
    return kRatioLabelColumn + static_cast<int>(colon) + 2;
  }
  return kWithoutMarks;
}

}  // namespace dlx
