#include "tools/calc_inputs.h"

#include <array>
#include <cstdio>

#include "core/materials/real48.h"
#include "core/text/cp437.h"
#include "core/text/number_text.h"

namespace dlx {

namespace {

// Blanks, tabs and the line ends a spreadsheet cell may hold around a value.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<Element> ElementNamed(std::string_view name) {
  for (std::size_t i = 0; i + 1 < kElementCount; ++i) {  // every element but Spare
    if (kElementNames[i] == name) return static_cast<Element>(i);
  }
  return std::nullopt;
}

std::string Quoted(std::string_view s) {
  std::string q(1, '"');
  q.append(s);
  q += '"';
  return q;
}

constexpr double kMostNitrogenPpm = 100000;  // 10 %, far above any steel

// Empty when the value is one an analysis can hold: per cent by mass from 0 to 100, N in
// ppm. A nitrogen content below 1 is a per cent typed where ppm belong.
std::string RangeError(Element element, std::string_view name, std::string_view number, double value) {
  const std::string given = std::string(name) + "=" + std::string(number);
  if (element == Element::kN) {
    if (value > 0 && value < 1) {
      return given + ": N is in ppm, so " + std::string(number) +
             " % is N=" + FormatFixed(value * 10000, {.decimals = 0});
    }
    if (value < 0 || value > kMostNitrogenPpm) return given + ": N outside 0 to 100000 ppm";
    return {};
  }
  if (value < 0 || value > 100) return given + ": outside 0 to 100 %";
  return {};
}

}  // namespace

std::optional<double> ParsePercent(std::string_view text) {
  text = TrimBlanks(text);
  double percent = 0.0;
  if (!text.empty()) {
    const std::optional<double> value = ParseNumberText(text);
    if (!value) return std::nullopt;
    percent = *value;
  }
  const double fraction = Real48::FromDouble(percent / 100).ToDouble();
  if (fraction < 0 || fraction > 1) return std::nullopt;
  return fraction;
}

namespace {

// The code point of the UTF-8 sequence at `i`, advancing `i`; std::nullopt when invalid.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  int more = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    c = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    c = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    c = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  for (; more > 0; --more, ++i) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0u) != 0x80u) return std::nullopt;
    c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
  }
  return c;
}

}  // namespace

std::string ArgumentToCp437(std::string_view argument) {
  std::string bytes;
  for (std::size_t i = 0; i < argument.size();) {
    if (static_cast<unsigned char>(argument[i]) < 0x80) {
      bytes += argument[i++];
      continue;
    }
    const std::optional<char32_t> c = NextCodePoint(argument, i);
    const std::optional<std::uint8_t> b = c ? UnicodeToCp437(*c) : std::nullopt;
    if (!b) return std::string(argument);
    bytes += static_cast<char>(*b);
  }
  return bytes;
}

bool IsInlineComposition(std::string_view argument) { return argument.find('=') != std::string_view::npos; }

CompositionParse ParseInlineComposition(std::string_view text) {
  Composition composition;
  std::array<bool, kElementCount> seen{};
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) return {std::nullopt, "no \"=\" in " + Quoted(item)};
    const std::string_view name = TrimBlanks(item.substr(0, equals));
    const std::optional<Element> element = ElementNamed(name);
    if (!element) return {std::nullopt, "unknown element " + Quoted(name)};
    const auto index = static_cast<std::size_t>(*element);
    if (seen[index]) return {std::nullopt, "element " + Quoted(name) + " given twice"};
    seen[index] = true;
    const std::string_view number = TrimBlanks(item.substr(equals + 1));
    const std::optional<double> value = ParseNumberText(number);
    if (!value) return {std::nullopt, "bad number " + Quoted(number) + " for " + std::string(name)};
    if (std::string range = RangeError(*element, name, number, *value); !range.empty()) return {std::nullopt, range};
    composition.Set(*element, *value);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return {composition, {}};
}

}  // namespace dlx
