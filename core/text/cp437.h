#pragma once
// Code page 437 as the PC showed it: every byte a glyph, the control bytes included, so no
// byte of a name or text file ever reaches a terminal as a control sequence.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dlx {

char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is `c`; none for characters code page 437 does not have.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

// Appends the UTF-8 form of `c` to `out`.
void AppendUtf8(char32_t c, std::string& out);

// Code page 437 bytes as UTF-8 glyphs.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace dlx
