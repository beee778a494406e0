// The decoder reads printer output from anywhere: no stream may crash it or make it grow
// without bound.
#include <cstddef>
#include <cstdint>

#include "print/prn_decode.h"

namespace {
class DiscardingSink : public dlx::DecodeSink {
 public:
  void Text(std::string_view) override {}
  void Picture(dlx::HardCopy&&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DiscardingSink sink;
  dlx::DecodePrinterStream(std::span<const std::uint8_t>(data, size), sink);
  return 0;
}
