#include <cstddef>

#include "core/text/number_text.h"
#include "screens/materials/material_editor.h"

namespace dlx {

namespace {

int DecimalsOf(std::size_t member) {
  switch (static_cast<Element>(member)) {
    case Element::kC: return 3;
    case Element::kN: return 0;
    default: return 2;
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A sign, a point without any digit beside it and an optional exponent: the rule asks for
// a digit or the point, so ".", "-." and ".E5" are number texts too, all worth 0, which
// ParseNumberText refuses.
bool IsLonePointNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (i >= s.size() || s[i] != '.') return false;
  ++i;
  if (i == s.size()) return true;
  if (s[i] != 'E' && s[i] != 'e') return false;
  ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
  }
  return true;
}

}  // namespace

CompositionText CompositionToText(const Composition& composition) {
  CompositionText texts;
  for (std::size_t i = 0; i < kElementCount; ++i) {
    texts[i] = FormatFixed(composition.values[i].ToDouble(), {.decimals = DecimalsOf(i)}).substr(0, kValueTextLength);
  }
  return texts;
}

Composition TextToComposition(const CompositionText& texts) {
  Composition composition;
  for (std::size_t i = 0; i < kElementCount; ++i) {
    composition.Set(static_cast<Element>(i), ReadFieldNumber(texts[i]).value_or(0.0));
  }
  return composition;
}

std::optional<double> ReadFieldNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  if (IsLonePointNumber(text)) return 0.0;
  return ParseNumberText(text);
}

}  // namespace dlx
