// dlx_prnview reads its input in pieces through a buffer of fixed size: any stream, cut into
// pieces of any size, decodes exactly as the same bytes whole in memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "print/prn_decode.h"

namespace {

constexpr dlx::PageLimit kPage{2, 3};

class Pieces : public dlx::PrinterInput {
 public:
  Pieces(std::span<const std::uint8_t> bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
  std::size_t Read(std::span<std::uint8_t> into) override {
    const std::size_t n = std::min({piece_, into.size(), bytes_.size()});
    std::memcpy(into.data(), bytes_.data(), n);
    bytes_ = bytes_.subspan(n);
    piece_ = piece_ % 61 + 1;  // pieces of changing sizes
    return n;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t piece_;
};

struct Copy {
  dlx::PrinterLanguage language;
  int dotsPerInchX;
  int dotsPerInchY;
  int announcedRows;
  bool closed;
  bool cut;
  int width;
  std::vector<std::vector<std::uint8_t>> rows;
  bool operator==(const Copy&) const = default;
};

class Collecting : public dlx::DecodeSink {
 public:
  void Text(std::string_view bytes) override { text += bytes; }
  void Picture(dlx::HardCopy&& copy) override {
    Copy c{copy.language, copy.dotsPerInchX,  copy.dotsPerInchY,    copy.announcedRows,
           copy.closed,   copy.picture.Cut(), copy.picture.Width(), {}};
    for (int y = 0; y < copy.picture.Height(); ++y) c.rows.push_back(copy.picture.Row(y));
    copies.push_back(std::move(c));
  }
  std::string text;
  std::vector<Copy> copies;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  Collecting whole;
  dlx::DecodePrinterStream(bytes, whole, kPage);
  Pieces pieces(bytes, size > 0 ? data[0] % 64 + 1 : 1);
  Collecting read;
  dlx::DecodePrinterStream(pieces, read, kPage);
  if (read.text != whole.text || read.copies != whole.copies) __builtin_trap();
  return 0;
}
