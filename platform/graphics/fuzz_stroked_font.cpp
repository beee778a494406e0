// Any bytes as a Hershey font file: parsed without reading past the data, and a parsed font
// answers every byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/graphics/stroked_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto font = dlx::StrokedFont::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (font) {
    for (int c = 0; c < 256; ++c) (void)font->Glyph(static_cast<std::uint8_t>(c));
  }
  return 0;
}
