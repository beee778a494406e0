#include "weld/number_text.h"

#include <cmath>
#include <cstdio>

namespace dlx {

namespace {

// An exact tie at the last decimal (e.g. 0.25 to one decimal): printf would round it to
// even, the old run-time library rounds it away from zero.
bool IsExactTie(double value, double scale, double& scaled) {
  scaled = value * scale;
  if (std::fma(value, scale, -scaled) != 0) return false;  // the product was rounded
  return std::fabs(scaled - std::trunc(scaled)) == 0.5;
}

std::string Printed(double value, int decimals) {
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double scaled = 0;
  if (std::isfinite(value) && decimals >= 0 && decimals <= 15 && IsExactTie(value, scale, scaled)) {
    value = (std::trunc(scaled) + (scaled < 0 ? -1 : 1)) / scale;
  }
  std::string text = Printed(value, decimals);
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);  // no "-0.0"
  return text;
}

std::string FormatFixed(double value, int width, int decimals) {
  std::string text = FormatFixed(value, decimals);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace dlx
