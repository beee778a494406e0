#pragma once
// The commands of the four printer languages as they come in a byte stream: IBM Proprinter
// escapes with their bit images, PCL parameterized escapes (ESC *b80W and the data), ISO
// control sequences (CSI 80;80;300.r and the data), and plain bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dlx {

inline constexpr long kPrinterNumberLimit = 1'000'000'000;

// Bounds-checked reading: past the end reads as nothing.
class PrinterByteCursor {
 public:
  explicit PrinterByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return position_ >= bytes_.size(); }
  std::uint8_t Peek() const { return AtEnd() ? 0 : bytes_[position_]; }
  std::uint8_t Take() { return AtEnd() ? 0 : bytes_[position_++]; }
  // At most `count` bytes: a stream cut off inside a command gives what it holds.
  std::span<const std::uint8_t> TakeUpTo(long count);
  // Digits as a number, saturated at kPrinterNumberLimit; none is 0.
  long TakeNumber();

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// One command of a PCL escape; ESC *r640s1A holds two ("s" continues, "A" ends).
struct PclPart {
  std::uint8_t family = 0;  // the character after ESC, '*' for raster graphics
  std::uint8_t group = 0;
  long value = 0;
  std::uint8_t letter = 0;  // upper case
  std::span<const std::uint8_t> data;
};

struct PrinterToken {
  enum class Kind { kByte, kIbmSpacing, kIbmSpacingDefault, kIbmImage, kPcl, kCsi, kCanonEnd, kOtherEscape };
  Kind kind = Kind::kByte;
  std::uint8_t byte = 0;  // kByte
  long value = 0;         // kIbmSpacing, in 1/216 inch
  std::uint8_t imageCommand = 0;  // kIbmImage: K, L, Y or Z
  std::vector<PclPart> pcl;
  std::vector<long> parameters;  // kCsi
  std::string intermediates;
  std::uint8_t finalByte = 0;
  std::span<const std::uint8_t> data;  // kIbmImage, and kCsi ".r"

  long Parameter(std::size_t i) const { return i < parameters.size() ? parameters[i] : 0; }
  bool IsCsi(std::string_view middle, std::uint8_t last) const {
    return kind == Kind::kCsi && intermediates == middle && finalByte == last;
  }
};

PrinterToken ReadPrinterToken(PrinterByteCursor& in);

}  // namespace dlx
