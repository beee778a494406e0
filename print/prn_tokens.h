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

// A stream read in pieces: fills `into` from the front, returns how many bytes, 0 at the end.
class PrinterInput {
 public:
  virtual ~PrinterInput() = default;
  virtual std::size_t Read(std::span<std::uint8_t> into) = 0;
};

// Bounds-checked reading: past the end reads as nothing. Over bytes in memory, or over an
// input through a buffer of fixed size, whatever the length of the stream.
class PrinterByteCursor {
 public:
  explicit PrinterByteCursor(std::span<const std::uint8_t> bytes) : data_(bytes.data()), end_(bytes.size()) {}
  explicit PrinterByteCursor(PrinterInput& input);

  bool AtEnd() { return !Ready(); }
  std::uint8_t Peek() { return Ready() ? data_[position_] : 0; }
  std::uint8_t Take() { return Ready() ? data_[position_++] : 0; }
  // The first `keep` of the next `count` bytes; the rest are passed over. A stream cut off
  // inside a command gives what it holds. The bytes stay valid until the next call.
  std::span<const std::uint8_t> TakeUpTo(long count, std::size_t keep);
  // Digits as a number, saturated at kPrinterNumberLimit; none is 0.
  long TakeNumber();

 private:
  bool Ready() { return (skip_ == 0 && position_ < end_) || Settle(); }
  // Passes over the bytes still to skip and reads more; false at the end.
  bool Settle();
  // Reads until `count` bytes stand from position_ on, or the input ends.
  void Fill(std::size_t count);

  PrinterInput* input_ = nullptr;
  std::vector<std::uint8_t> buffer_;
  const std::uint8_t* data_ = nullptr;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  std::uint64_t skip_ = 0;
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
  enum class Kind { kByte, kIbmSpacing, kIbmSpacingDefault, kIbmImage, kPcl, kCsi, kCanonRow, kCanonEnd, kOtherEscape };
  Kind kind = Kind::kByte;
  std::uint8_t byte = 0;          // kByte
  long value = 0;                 // kIbmSpacing, in 1/216 inch
  std::uint8_t imageCommand = 0;  // kIbmImage: K, L, Y or Z
  std::vector<PclPart> pcl;       // kPcl: the next command of the escape, none when it ended
  std::vector<long> parameters;   // kCsi
  std::string intermediates;
  std::uint8_t finalByte = 0;
  // kIbmImage; kCsi ".r" its first row and kCanonRow each further one; a row of more bytes
  // than the widest picture holds is cut to that.
  std::span<const std::uint8_t> data;

  long Parameter(std::size_t i) const { return i < parameters.size() ? parameters[i] : 0; }
  bool IsCsi(std::string_view middle, std::uint8_t last) const {
    return kind == Kind::kCsi && intermediates == middle && finalByte == last;
  }
};

// Tokens one at a time. A combined PCL escape comes as one token a command, a Canon raster
// command as one token a row, so that no token holds more than a row of the widest picture
// or one IBM bit image.
class PrinterTokenReader {
 public:
  explicit PrinterTokenReader(PrinterByteCursor& in) : in_(in) {}
  bool AtEnd() { return in_.AtEnd(); }
  PrinterToken Next();

 private:
  void ReadPcl(std::uint8_t family, PrinterToken& token);
  void ReadPclPart(PrinterToken& token);
  void ReadCsi(PrinterToken& token);
  std::span<const std::uint8_t> TakeCanonRow();

  PrinterByteCursor& in_;
  std::uint8_t pclFamily_ = 0;
  std::uint8_t pclGroup_ = 0;  // non-zero inside a combined PCL escape
  long canonLeft_ = 0;         // bytes of the Canon raster command still to come
  long canonPerRow_ = 0;
};

}  // namespace dlx
