// Report text reaches the terminal: whatever the bytes, the result is UTF-8 with no control
// character but tab, line feed and form feed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "print/report_text.h"

namespace {

// The code point at `i`, advancing it; -1 for a sequence that is no UTF-8.
long NextCodePoint(const std::string& s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (more < 0 || lead > 0xF4) return -1;
  long c = lead & (0x3F >> more);
  for (int k = 0; k < more; ++k, ++i) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return -1;
    c = (c << 6) | (s[i] & 0x3F);
  }
  const long least[] = {0, 0x80, 0x800, 0x10000};
  return c < least[more] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? -1 : c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = dlx::ReportTextForTerminal(bytes);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++characters) {
    const long c = NextCodePoint(text, i);
    if (c < 0) __builtin_trap();
    const bool control = (c < 0x20 && c != '\t' && c != '\n' && c != '\f') || (c >= 0x7F && c < 0xA0);
    if (control) __builtin_trap();
  }
  if (characters > size) __builtin_trap();  // one character at most for each byte
  // Pieces of any size give the same text: dlx_prnview converts the stream as it comes.
  const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
  if (dlx::ReportTextForTerminal(bytes.substr(0, cut)) + dlx::ReportTextForTerminal(bytes.substr(cut)) != text) {
    __builtin_trap();
  }
  return 0;
}
