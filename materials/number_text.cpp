#include "materials/number_text.h"

#include <charconv>
#include <string>

#include "materials/real48.h"

namespace dlx {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

std::size_t SkipSign(std::string_view s, std::size_t i) {
  return i < s.size() && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
}

bool IsNumberText(std::string_view s) {
  std::size_t i = SkipSign(s, 0);
  const std::size_t intStart = i;
  i = SkipDigits(s, i);
  bool digits = i > intStart;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fracStart = ++i;
    i = SkipDigits(s, i);
    digits = digits || i > fracStart;
  }
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    i = SkipSign(s, i + 1);
    const std::size_t expStart = i;
    i = SkipDigits(s, i);
    if (i == expStart) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> ParseNumberText(std::string_view token) {
  if (!IsNumberText(token)) return std::nullopt;
  // from_chars takes no leading '+'.
  if (token.front() == '+') token.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is no valid number.
    const std::string text(token);
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string::npos && text.find('-', e) != std::string::npos) return 0.0;
    return std::nullopt;
  }
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  if (!Real48::TryFromDouble(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseIntegerText(std::string_view token) {
  const std::size_t digitsStart = SkipSign(token, 0);
  if (digitsStart == token.size() || SkipDigits(token, digitsStart) != token.size()) return std::nullopt;
  if (token.front() == '+') token.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  if (value < -32768 || value > 32767) return std::nullopt;
  return value;
}

}  // namespace dlx
