#pragma once
// Printer output read back: the hard copies of the four raster languages as dot pictures
// and the text between them, from a byte stream as the printer channel received it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/prn_tokens.h"

namespace dlx {

enum class PrinterLanguage { kIbmProprinter, kHpThinkJet, kHpLaserJet, kCanonIso };

std::string_view LanguageName(PrinterLanguage language);

// Dots as the paper shows them; grows as rows and bands arrive, up to a limit that keeps a
// hostile stream from taking all memory (dots beyond it are dropped, Cut() says so).
class DotPicture {
 public:
  static constexpr int kMaxWidthDots = 16384;
  static constexpr int kMaxHeightDots = 65536;

  int Width() const { return width_; }
  int Height() const { return static_cast<int>(rows_.size()); }
  bool Cut() const { return cut_; }
  bool Dot(int x, int y) const;
  void SetDot(int x, int y);
  // Makes the picture at least this large (blank dots), within the limits.
  void Extend(int widthDots, int heightDots);
  // A tighter limit than the largest one, for the rows still to come.
  void Limit(int widthDots, int heightDots);
  // Row y packed eight dots a byte, the leftmost in bit 80h, (Width() + 7) / 8 bytes.
  const std::vector<std::uint8_t>& Row(int y) const { return rows_[static_cast<std::size_t>(y)]; }

 private:
  int width_ = 0;
  int maxWidth_ = kMaxWidthDots;
  int maxHeight_ = kMaxHeightDots;
  std::vector<std::vector<std::uint8_t>> rows_;
  bool cut_ = false;
};

// The largest paper a hard copy may fill. No printer of the four families takes more than a
// wide-carriage line or an A3 sheet; its dots follow from the resolution the opening names,
// counted as kMaxDotsPerInch where it names none or more.
struct PageLimit {
  static constexpr int kMaxDotsPerInch = 600;
  double widthInches = 14;
  double heightInches = 17;

  int Dots(double inches, int dotsPerInch) const;
};

struct HardCopy {
  PrinterLanguage language = PrinterLanguage::kIbmProprinter;
  // As printed: the resolution that the opening commands name, 0 where they name none.
  int dotsPerInchX = 0;
  int dotsPerInchY = 0;
  int announcedRows = -1;  // the Canon's opening announces its rows
  bool closed = false;     // ended by the closing sequence, not cut off
  DotPicture picture;
};

class DecodeSink {
 public:
  virtual ~DecodeSink() = default;
  // Text as received (code page 437, CR LF line ends), in pieces.
  virtual void Text(std::string_view bytes) = 0;
  virtual void Picture(HardCopy&& copy) = 0;
};

// Reads the whole stream; never fails: bytes that fit no command are text or dropped. Memory
// stays within one picture and a fixed buffer, however long the stream.
void DecodePrinterStream(std::span<const std::uint8_t> bytes, DecodeSink& sink, const PageLimit& page = {});
void DecodePrinterStream(PrinterInput& input, DecodeSink& sink, const PageLimit& page = {});

struct DecodedStream {
  std::string text;
  std::vector<HardCopy> copies;
};
DecodedStream DecodePrinterStream(std::string_view bytes);

}  // namespace dlx
