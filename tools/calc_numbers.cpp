#include "tools/calc_numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/materials/real48.h"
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

double Parsed(const NumberText& text) {
  double value = 0;
  std::from_chars(text.bytes, text.bytes + text.size, value);
  return value;
}

}  // namespace

void AppendNumber(double value, std::string& out) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, ec == std::errc() ? end : buffer);
}

void AppendReal48(double value, std::string& out) {
  if (value == 0) {  // the most frequent content
    out += '0';
    return;
  }
  const std::optional<Real48> held = Real48::TryFromDouble(value);
  if (!held) {
    AppendNumber(value, out);
    return;
  }
  const auto readsBack = [&](const NumberText& text) { return Real48::TryFromDouble(Parsed(text)) == held; };
  // Contents and ppm read best in fixed point; 40 bits need at most 14 significant digits.
  const double magnitude = std::fabs(value);
  const NumberText text = magnitude >= 1e-6 && magnitude < 1e15
                              ? Shortest(value, std::chars_format::fixed, 20, readsBack)
                              : Shortest(value, std::chars_format::general, 17, readsBack);
  out.append(text.bytes, text.size);
}

std::string PercentText(double fraction) {
  const NumberText text = Shortest(fraction * 100, std::chars_format::fixed, 17, [&](const NumberText& t) {
    return ParsePercent(std::string_view(t.bytes, t.size)) == fraction;
  });
  return std::string(text.bytes, text.size);
}

}  // namespace dlx
