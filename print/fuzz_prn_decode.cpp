// The decoder reads printer output from anywhere: no stream may crash it or make a picture
// larger than a page at the resolution the copy names.
#include <cstddef>
#include <cstdint>

#include "print/prn_decode.h"

namespace {

// A small page keeps each run quick; the limit is the same code at any size.
constexpr dlx::PageLimit kPage{2, 3};

class CheckingSink : public dlx::DecodeSink {
 public:
  void Text(std::string_view bytes) override {
    if (bytes.empty()) __builtin_trap();
  }
  void Picture(dlx::HardCopy&& copy) override {
    const dlx::DotPicture& picture = copy.picture;
    if (picture.Width() > kPage.Dots(kPage.widthInches, copy.dotsPerInchX) ||
        picture.Height() > kPage.Dots(kPage.heightInches, copy.dotsPerInchY)) {
      __builtin_trap();
    }
    for (int y = 0; y < picture.Height(); ++y) {
      if (picture.Row(y).size() != static_cast<std::size_t>((picture.Width() + 7) / 8)) __builtin_trap();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckingSink sink;
  dlx::DecodePrinterStream(std::span<const std::uint8_t>(data, size), sink, kPage);
  return 0;
}
