#include "tools/calc_numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "tools/calc_inputs.h"

namespace dlx {

namespace {

struct NumberText {
  char bytes[64];
  std::size_t size = 0;
};

NumberText Formatted(double value, std::chars_format format, int precision) {
  NumberText text;
  const auto [end, ec] = std::to_chars(text.bytes, text.bytes + sizeof text.bytes, value, format, precision);
  text.size = ec == std::errc() ? static_cast<std::size_t>(end - text.bytes) : 0;
  return text;
}

// The text of `value` with the least precision at which `readsBack` accepts it. A text that
// reads back at some precision also does at every higher one (its rounding is at least as
// close), so the search halves the range; `most` is a precision that always reads back.
template <typename ReadsBack>
NumberText Shortest(double value, std::chars_format format, int most, ReadsBack readsBack) {
  int low = format == std::chars_format::fixed ? 0 : 1;
  int high = most;
  NumberText best = Formatted(value, format, high);
  while (low < high) {
    const int middle = low + (high - low) / 2;
    NumberText text = Formatted(value, format, middle);
    if (readsBack(text)) {
      best = text;
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return best;
}

}  // namespace

void AppendNumber(double value, std::string& out) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // Rounded to kSignificantDigits first: the last bits a computation leaves (1.699999999999,
  // 0.5200000000002944) go, and no value moves by more than its last digit given.
  char buffer[32];
  const auto [roundedEnd, roundedError] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificantDigits - 1);
  double rounded = value;
  if (roundedError == std::errc()) std::from_chars(buffer, roundedEnd, rounded);
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
  out.append(buffer, ec == std::errc() ? end : buffer);
}

std::string PercentText(double fraction) {
  const NumberText text = Shortest(fraction * 100, std::chars_format::fixed, 17, [&](const NumberText& t) {
    return ParsePercent(std::string_view(t.bytes, t.size)) == fraction;
  });
  return std::string(text.bytes, text.size);
}

}  // namespace dlx
