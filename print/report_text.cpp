#include "print/report_text.h"

#include <cstdint>

#include "core/text/cp437.h"

namespace dlx {

std::string ReportTextForTerminal(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '\t' || c == '\n' || c == '\f') {
      out.push_back(c);
    } else if (byte >= 0x20 && byte != 0x7F) {
      AppendUtf8(Cp437ToUnicode(byte), out);
    }
  }
  return out;
}

}  // namespace dlx
