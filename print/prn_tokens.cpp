#include "print/prn_tokens.h"

#include <algorithm>
#include <cstring>

#include "print/prn_decode.h"

namespace dlx {
namespace {

constexpr std::uint8_t kEsc = 0x1B;

// A raster row beyond this many bytes is wider than any picture: what follows is dropped.
constexpr std::size_t kRowKeep = DotPicture::kMaxWidthDots / 8 + 1;
constexpr std::size_t kIbmImageMax = 255 + 256 * 255;
// Room for the largest token kept whole and a read of input behind it.
constexpr std::size_t kReadBytes = 1 << 16;
constexpr std::size_t kBufferBytes = kIbmImageMax + 1 + kReadBytes;

}  // namespace

PrinterByteCursor::PrinterByteCursor(PrinterInput& input) : input_(&input), buffer_(kBufferBytes) {
  data_ = buffer_.data();
}

bool PrinterByteCursor::Settle() {
  while (true) {
    const std::size_t passed = static_cast<std::size_t>(std::min<std::uint64_t>(skip_, end_ - position_));
    position_ += passed;
    skip_ -= passed;
    if (skip_ == 0 && position_ < end_) return true;
    if (input_ == nullptr) return false;
    position_ = end_ = 0;
    end_ = input_->Read(std::span(buffer_).first(kReadBytes));
    if (end_ == 0) {
      skip_ = 0;
      return false;
    }
  }
}

void PrinterByteCursor::Fill(std::size_t count) {
  if (input_ == nullptr || end_ - position_ >= count) return;
  std::memmove(buffer_.data(), buffer_.data() + position_, end_ - position_);
  end_ -= position_;
  position_ = 0;
  while (end_ < count) {
    const std::size_t got = input_->Read(std::span(buffer_).subspan(end_, std::min(kReadBytes, buffer_.size() - end_)));
    if (got == 0) return;
    end_ += got;
  }
}

std::span<const std::uint8_t> PrinterByteCursor::TakeUpTo(long count, std::size_t keep) {
  const auto wanted = static_cast<std::uint64_t>(std::max(count, 0L));
  if (wanted == 0 || !Ready()) return {};
  const auto kept = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, keep));
  Fill(kept);
  const std::size_t n = std::min(kept, end_ - position_);
  const std::span<const std::uint8_t> taken(data_ + position_, n);
  position_ += n;
  if (n == kept) skip_ = wanted - kept;
  return taken;
}

long PrinterByteCursor::TakeNumber() {
  long value = 0;
  while (!AtEnd() && Peek() >= '0' && Peek() <= '9') value = std::min(value * 10 + (Take() - '0'), kPrinterNumberLimit);
  return value;
}

void PrinterTokenReader::ReadPcl(std::uint8_t family, PrinterToken& token) {
  token.kind = PrinterToken::Kind::kPcl;
  if (in_.Peek() < 0x60 || in_.Peek() > 0x7E) return;
  pclFamily_ = family;
  pclGroup_ = in_.Take();
  ReadPclPart(token);
}

void PrinterTokenReader::ReadPclPart(PrinterToken& token) {
  token.kind = PrinterToken::Kind::kPcl;
  const std::uint8_t group = pclGroup_;
  pclGroup_ = 0;
  if (in_.AtEnd()) return;
  bool negative = false;
  if (in_.Peek() == '+' || in_.Peek() == '-') negative = in_.Take() == '-';
  long value = in_.TakeNumber();
  if (in_.Peek() == '.') {
    in_.Take();
    in_.TakeNumber();
  }
  const std::uint8_t letter = in_.Peek();
  const bool more = letter >= 0x60 && letter <= 0x7E;
  if (!more && (letter < 0x40 || letter > 0x5E)) return;
  in_.Take();
  if (negative) value = 0;
  PclPart part{pclFamily_, group, value, static_cast<std::uint8_t>(more ? letter - 0x20 : letter), {}};
  if (part.letter == 'W') part.data = in_.TakeUpTo(value, kRowKeep);
  token.pcl.push_back(part);
  if (more) pclGroup_ = group;
}

std::span<const std::uint8_t> PrinterTokenReader::TakeCanonRow() {
  const long length = std::min(canonLeft_, canonPerRow_);
  canonLeft_ -= length;
  return in_.TakeUpTo(length, kRowKeep);
}

void PrinterTokenReader::ReadCsi(PrinterToken& token) {
  token.kind = PrinterToken::Kind::kCsi;
  token.parameters.push_back(0);
  while (!in_.AtEnd() && in_.Peek() >= 0x30 && in_.Peek() <= 0x3F) {
    if (in_.Peek() >= '0' && in_.Peek() <= '9') {
      token.parameters.back() = in_.TakeNumber();
    } else if (in_.Take() == ';' && token.parameters.size() < 16) {
      token.parameters.push_back(0);
    }
  }
  while (!in_.AtEnd() && in_.Peek() >= 0x20 && in_.Peek() <= 0x2F && token.intermediates.size() < 4) {
    token.intermediates.push_back(static_cast<char>(in_.Take()));
  }
  if (in_.Peek() < 0x40 || in_.Peek() > 0x7E) {
    token.kind = PrinterToken::Kind::kOtherEscape;
    return;
  }
  token.finalByte = in_.Take();
  if (token.IsCsi(".", 'r')) {
    // Rows of the second parameter's bytes; without one, a single row of all the data.
    canonLeft_ = token.Parameter(0);
    canonPerRow_ = token.Parameter(1) > 0 ? token.Parameter(1) : std::max(canonLeft_, 1L);
    token.data = TakeCanonRow();
  }
}

PrinterToken PrinterTokenReader::Next() {
  PrinterToken token;
  if (in_.AtEnd()) {
    pclGroup_ = 0;
    canonLeft_ = 0;
    return token;
  }
  if (canonLeft_ > 0) {
    token.kind = PrinterToken::Kind::kCanonRow;
    token.data = TakeCanonRow();
    return token;
  }
  if (pclGroup_ != 0) {
    ReadPclPart(token);
    return token;
  }
  token.byte = in_.Take();
  if (token.byte != kEsc) return token;
  token.kind = PrinterToken::Kind::kOtherEscape;
  if (in_.AtEnd()) return token;
  const std::uint8_t second = in_.Take();
  switch (second) {
    case '3':
      if (!in_.AtEnd()) {
        token.kind = PrinterToken::Kind::kIbmSpacing;
        token.value = in_.Take();
      }
      break;
    case '2': token.kind = PrinterToken::Kind::kIbmSpacingDefault; break;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z': {
      if (in_.AtEnd()) break;
      const long low = in_.Take();
      if (in_.AtEnd()) break;
      const long high = in_.Take();
      token.kind = PrinterToken::Kind::kIbmImage;
      token.imageCommand = second;
      token.data = in_.TakeUpTo(low + 256 * high, kIbmImageMax);
      break;
    }
    case '=': token.kind = PrinterToken::Kind::kCanonEnd; break;
    case '[': ReadCsi(token); break;
    default:
      if (second >= 0x21 && second <= 0x2F) ReadPcl(second, token);
      break;
  }
  return token;
}

}  // namespace dlx
