#include "print/prn_decode.h"

#include <algorithm>

#include "print/prn_tokens.h"

namespace dlx {

std::string_view LanguageName(PrinterLanguage language) {
  switch (language) {
    case PrinterLanguage::kIbmProprinter: return "IBM Proprinter";
    case PrinterLanguage::kHpThinkJet: return "HP ThinkJet";
    case PrinterLanguage::kHpLaserJet: return "HP LaserJet";
    case PrinterLanguage::kCanonIso: return "Canon LBP ISO mode";
  }
  return "";
}

bool DotPicture::Dot(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= Height()) return false;
  return (rows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x / 8)] & (0x80u >> (x % 8))) != 0;
}

void DotPicture::Extend(int widthDots, int heightDots) {
  if (widthDots > maxWidth_ || heightDots > maxHeight_) cut_ = true;
  widthDots = std::clamp(widthDots, width_, std::max(width_, maxWidth_));
  heightDots = std::clamp(heightDots, Height(), std::max(Height(), maxHeight_));
  const auto rowBytes = static_cast<std::size_t>((widthDots + 7) / 8);
  if (widthDots > width_) {
    for (auto& row : rows_) row.resize(rowBytes, 0);
    width_ = widthDots;
  }
  rows_.resize(static_cast<std::size_t>(heightDots), std::vector<std::uint8_t>(rowBytes, 0));
}

void DotPicture::Limit(int widthDots, int heightDots) {
  maxWidth_ = std::clamp(widthDots, 0, kMaxWidthDots);
  maxHeight_ = std::clamp(heightDots, 0, kMaxHeightDots);
}

int PageLimit::Dots(double inches, int dotsPerInch) const {
  const int counted = dotsPerInch > 0 && dotsPerInch < kMaxDotsPerInch ? dotsPerInch : kMaxDotsPerInch;
  return static_cast<int>(std::min(inches * counted, static_cast<double>(DotPicture::kMaxHeightDots)));
}

void DotPicture::SetDot(int x, int y) {
  if (x < 0 || y < 0) return;
  Extend(x + 1, y + 1);
  if (x >= width_ || y >= Height()) return;
  rows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
}

namespace {

bool Is(const PclPart& part, std::uint8_t group, std::uint8_t letter) {
  return part.family == '*' && part.group == group && part.letter == letter;
}

class Decoder {
 public:
  Decoder(DecodeSink& sink, const PageLimit& page) : sink_(sink), page_(page) {}

  void Run(PrinterByteCursor& cursor) {
    PrinterTokenReader in(cursor);
    while (!in.AtEnd()) {
      const PrinterToken token = in.Next();
      if (token.kind == PrinterToken::Kind::kPcl) {
        for (const PclPart& part : token.pcl) Offer([&] { return HandlePcl(part); });
      } else {
        Offer([&] { return Handle(token); });
      }
    }
    EndPicture(false);
    FlushText();
  }

 private:
  enum class Mode { kText, kIbm, kPcl, kCanon };

  // What a picture cannot take ends it, and then counts as text or a command of its own.
  template <typename Step>
  void Offer(const Step& step) {
    if (!step()) step();
  }

  bool Handle(const PrinterToken& token) {
    switch (mode_) {
      case Mode::kText: return HandleText(token);
      case Mode::kIbm: return HandleIbm(token);
      case Mode::kPcl: return token.kind == PrinterToken::Kind::kByte && token.byte == 0 ? true : EndPicture(false);
      case Mode::kCanon: return HandleCanon(token);
    }
    return true;
  }

  bool HandleText(const PrinterToken& token) {
    switch (token.kind) {
      case PrinterToken::Kind::kByte:
        // NUL, CAN and DC2 belong to the raster commands.
        if (token.byte != 0x00 && token.byte != 0x18 && token.byte != 0x12) {
          text_.push_back(static_cast<char>(token.byte));
        }
        if (text_.size() >= kTextPieceBytes) FlushText();
        return true;
      case PrinterToken::Kind::kIbmSpacing: ibmSpacing216_ = token.value; return true;
      case PrinterToken::Kind::kIbmSpacingDefault: ibmSpacing216_ = kIbmDefaultSpacing216; return true;
      case PrinterToken::Kind::kIbmImage: Start(PrinterLanguage::kIbmProprinter, Mode::kIbm); return HandleIbm(token);
      case PrinterToken::Kind::kCsi:
        if (token.IsCsi("&", 'u')) {
          Start(PrinterLanguage::kCanonIso, Mode::kCanon);
          copy_.announcedRows = static_cast<int>(std::min(token.Parameter(1), kPrinterNumberLimit));
          SetResolution(static_cast<int>(token.Parameter(2)), static_cast<int>(token.Parameter(2)));
          copy_.picture.Extend(static_cast<int>(std::min(token.Parameter(0), 1L << 20)) * 8, 0);
          return true;
        }
        if (token.IsCsi(".", 'r')) {
          Start(PrinterLanguage::kCanonIso, Mode::kCanon);
          SetResolution(static_cast<int>(token.Parameter(2)), static_cast<int>(token.Parameter(2)));
          return HandleCanon(token);
        }
        return true;
      default: return true;
    }
  }

  bool HandleIbm(const PrinterToken& token) {
    switch (token.kind) {
      case PrinterToken::Kind::kIbmSpacing: ibmSpacing216_ = token.value; return true;
      case PrinterToken::Kind::kIbmSpacingDefault:
        ibmSpacing216_ = kIbmDefaultSpacing216;
        EndPicture(true);
        return true;
      case PrinterToken::Kind::kIbmImage: PutIbmImage(token); return true;
      case PrinterToken::Kind::kByte:
        if (token.byte == '\r') {
          carriageX_ = 0;
          return true;
        }
        if (token.byte == '\n') {
          // Bands follow each other line by line; an empty line is text after the picture.
          if (!imageSinceLineFeed_) return EndPicture(false);
          ibmPosition216_ += ibmSpacing216_;
          imageSinceLineFeed_ = false;
          return true;
        }
        if (token.byte == 0x00 || token.byte == 0x18 || token.byte == 0x12) return true;
        return EndPicture(false);
      default: return EndPicture(false);
    }
  }

  void PutIbmImage(const PrinterToken& token) {
    if (copy_.dotsPerInchX == 0) {
      SetResolution(token.imageCommand == 'K' ? 60 : token.imageCommand == 'Z' ? 240 : 120, 72);
    }
    // The pins are 1/72 inch apart, line spacing counts in 1/216 inch.
    const long top = std::min(ibmPosition216_ / 3, static_cast<long>(DotPicture::kMaxHeightDots));
    const long width =
        std::min(carriageX_ + static_cast<long>(token.data.size()), static_cast<long>(DotPicture::kMaxWidthDots) + 1);
    copy_.picture.Extend(static_cast<int>(width), static_cast<int>(top + 8));
    for (std::size_t i = 0; i < token.data.size(); ++i) {
      const long x = carriageX_ + static_cast<long>(i);
      if (x >= DotPicture::kMaxWidthDots) break;
      for (int b = 0; b < 8; ++b) {
        if ((token.data[i] & (0x80u >> b)) != 0) copy_.picture.SetDot(static_cast<int>(x), static_cast<int>(top + b));
      }
    }
    carriageX_ = std::min(carriageX_ + static_cast<long>(token.data.size()), kPrinterNumberLimit);
    imageSinceLineFeed_ = true;
  }

  bool HandlePcl(const PclPart& part) {
    if (mode_ == Mode::kPcl) {
      if (Is(part, 'b', 'W')) {
        PutRow(part.data);
        return true;
      }
      if (Is(part, 'r', 'B') || Is(part, 'r', 'C')) {
        EndPicture(true);
        return true;
      }
      return EndPicture(false);
    }
    if (mode_ != Mode::kText) return EndPicture(false);
    if (Is(part, 'r', 'S')) pclDotsWide_ = part.value;
    if (Is(part, 't', 'R')) pclDotsPerInch_ = part.value;
    if (Is(part, 'r', 'A') || Is(part, 'b', 'W')) {
      StartPcl();
      if (Is(part, 'b', 'W')) PutRow(part.data);
    }
    return true;
  }

  void StartPcl() {
    if (pclDotsPerInch_ > 0) {
      Start(PrinterLanguage::kHpLaserJet, Mode::kPcl);
      SetResolution(static_cast<int>(pclDotsPerInch_), static_cast<int>(pclDotsPerInch_));
    } else {
      Start(PrinterLanguage::kHpThinkJet, Mode::kPcl);
      // 96 dots per inch down the page; across, 640 dots fill the same line as 1280.
      SetResolution(pclDotsWide_ == 1280 ? 192 : 96, 96);
    }
    pclDotsWide_ = 0;
    pclDotsPerInch_ = 0;
  }

  bool HandleCanon(const PrinterToken& token) {
    if (token.kind == PrinterToken::Kind::kByte && token.byte == 0) return true;
    if (token.kind == PrinterToken::Kind::kCanonEnd) {
      EndPicture(true);
      return true;
    }
    if (!token.IsCsi(".", 'r') && token.kind != PrinterToken::Kind::kCanonRow) return EndPicture(false);
    PutRow(token.data);
    return true;
  }

  void PutRow(std::span<const std::uint8_t> data) {
    const int y = copy_.picture.Height();
    const auto width = std::min(data.size() * 8, static_cast<std::size_t>(DotPicture::kMaxWidthDots) + 8);
    copy_.picture.Extend(static_cast<int>(width), y + 1);
    for (std::size_t x = 0; x < width; ++x) {
      if ((data[x / 8] & (0x80u >> (x % 8))) != 0) copy_.picture.SetDot(static_cast<int>(x), y);
    }
  }

  void Start(PrinterLanguage language, Mode mode) {
    FlushText();
    copy_ = HardCopy{};
    copy_.language = language;
    SetResolution(0, 0);
    mode_ = mode;
    carriageX_ = 0;
    ibmPosition216_ = 0;
    imageSinceLineFeed_ = false;
  }

  // Zero where the commands name none; the picture may fill a page at it.
  void SetResolution(int dotsPerInchX, int dotsPerInchY) {
    copy_.dotsPerInchX = dotsPerInchX;
    copy_.dotsPerInchY = dotsPerInchY;
    copy_.picture.Limit(page_.Dots(page_.widthInches, dotsPerInchX), page_.Dots(page_.heightInches, dotsPerInchY));
  }

  // Returns false: the token that ended the picture is still to be handled.
  bool EndPicture(bool closed) {
    if (mode_ == Mode::kText) return true;
    copy_.closed = closed;
    mode_ = Mode::kText;
    sink_.Picture(std::move(copy_));
    copy_ = HardCopy{};
    return false;
  }

  void FlushText() {
    if (text_.empty()) return;
    sink_.Text(text_);
    text_.clear();
  }

  static constexpr long kIbmDefaultSpacing216 = 36;  // 1/6 inch
  static constexpr std::size_t kTextPieceBytes = 1 << 16;

  DecodeSink& sink_;
  const PageLimit& page_;
  Mode mode_ = Mode::kText;
  HardCopy copy_;
  std::string text_;
  long ibmSpacing216_ = kIbmDefaultSpacing216;
  long ibmPosition216_ = 0;
  long carriageX_ = 0;
  bool imageSinceLineFeed_ = false;
  long pclDotsWide_ = 0;
  long pclDotsPerInch_ = 0;
};

class CollectingSink : public DecodeSink {
 public:
  explicit CollectingSink(DecodedStream& out) : out_(out) {}
  void Text(std::string_view bytes) override { out_.text += bytes; }
  void Picture(HardCopy&& copy) override { out_.copies.push_back(std::move(copy)); }

 private:
  DecodedStream& out_;
};

}  // namespace

void DecodePrinterStream(std::span<const std::uint8_t> bytes, DecodeSink& sink, const PageLimit& page) {
  PrinterByteCursor cursor(bytes);
  Decoder(sink, page).Run(cursor);
}

void DecodePrinterStream(PrinterInput& input, DecodeSink& sink, const PageLimit& page) {
  PrinterByteCursor cursor(input);
  Decoder(sink, page).Run(cursor);
}

DecodedStream DecodePrinterStream(std::string_view bytes) {
  DecodedStream out;
  CollectingSink sink(out);
  DecodePrinterStream(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                      sink);
  return out;
}

}  // namespace dlx
