#include "print/prn_tokens.h"

#include <algorithm>

namespace dlx {
namespace {

constexpr std::uint8_t kEsc = 0x1B;

void ReadPcl(PrinterByteCursor& in, std::uint8_t family, PrinterToken& token) {
  token.kind = PrinterToken::Kind::kPcl;
  if (in.Peek() < 0x60 || in.Peek() > 0x7E) return;
  const std::uint8_t group = in.Take();
  while (!in.AtEnd()) {
    bool negative = false;
    if (in.Peek() == '+' || in.Peek() == '-') negative = in.Take() == '-';
    long value = in.TakeNumber();
    if (in.Peek() == '.') {
      in.Take();
      in.TakeNumber();
    }
    const std::uint8_t letter = in.Peek();
    const bool more = letter >= 0x60 && letter <= 0x7E;
    if (!more && (letter < 0x40 || letter > 0x5E)) return;
    in.Take();
    if (negative) value = 0;
    PclPart part{family, group, value, static_cast<std::uint8_t>(more ? letter - 0x20 : letter), {}};
    if (part.letter == 'W') part.data = in.TakeUpTo(value);
    token.pcl.push_back(part);
    if (!more) return;
  }
}

void ReadCsi(PrinterByteCursor& in, PrinterToken& token) {
  token.kind = PrinterToken::Kind::kCsi;
  token.parameters.push_back(0);
  while (!in.AtEnd() && in.Peek() >= 0x30 && in.Peek() <= 0x3F) {
    if (in.Peek() >= '0' && in.Peek() <= '9') {
      token.parameters.back() = in.TakeNumber();
    } else if (in.Take() == ';' && token.parameters.size() < 16) {
      token.parameters.push_back(0);
    }
  }
  while (!in.AtEnd() && in.Peek() >= 0x20 && in.Peek() <= 0x2F && token.intermediates.size() < 4) {
    token.intermediates.push_back(static_cast<char>(in.Take()));
  }
  if (in.Peek() < 0x40 || in.Peek() > 0x7E) {
    token.kind = PrinterToken::Kind::kOtherEscape;
    return;
  }
  token.finalByte = in.Take();
  if (token.IsCsi(".", 'r')) token.data = in.TakeUpTo(token.Parameter(0));
}

}  // namespace

std::span<const std::uint8_t> PrinterByteCursor::TakeUpTo(long count) {
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0L)), bytes_.size() - position_);
  const auto taken = bytes_.subspan(position_, n);
  position_ += n;
  return taken;
}

long PrinterByteCursor::TakeNumber() {
  long value = 0;
  while (!AtEnd() && Peek() >= '0' && Peek() <= '9') value = std::min(value * 10 + (Take() - '0'), kPrinterNumberLimit);
  return value;
}

PrinterToken ReadPrinterToken(PrinterByteCursor& in) {
  PrinterToken token;
  token.byte = in.Take();
  if (token.byte != kEsc) return token;
  token.kind = PrinterToken::Kind::kOtherEscape;
  if (in.AtEnd()) return token;
  const std::uint8_t second = in.Take();
  switch (second) {
    case '3':
      if (!in.AtEnd()) {
        token.kind = PrinterToken::Kind::kIbmSpacing;
        token.value = in.Take();
      }
      break;
    case '2': token.kind = PrinterToken::Kind::kIbmSpacingDefault; break;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z': {
      if (in.AtEnd()) break;
      const long low = in.Take();
      if (in.AtEnd()) break;
      const long high = in.Take();
      token.kind = PrinterToken::Kind::kIbmImage;
      token.imageCommand = second;
      token.data = in.TakeUpTo(low + 256 * high);
      break;
    }
    case '=': token.kind = PrinterToken::Kind::kCanonEnd; break;
    case '[': ReadCsi(in, token); break;
    default:
      if (second >= 0x21 && second <= 0x2F) ReadPcl(in, second, token);
      break;
  }
  return token;
}

}  // namespace dlx
