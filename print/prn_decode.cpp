#include "print/prn_decode.h"

#include <algorithm>
#include <optional>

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
  if (widthDots > kMaxWidthDots || heightDots > kMaxHeightDots) cut_ = true;
  widthDots = std::clamp(widthDots, width_, kMaxWidthDots);
  heightDots = std::clamp(heightDots, Height(), kMaxHeightDots);
  const auto rowBytes = static_cast<std::size_t>((widthDots + 7) / 8);
  if (widthDots > width_) {
    for (auto& row : rows_) row.resize(rowBytes, 0);
    width_ = widthDots;
  }
  rows_.resize(static_cast<std::size_t>(heightDots), std::vector<std::uint8_t>(rowBytes, 0));
}

void DotPicture::SetDot(int x, int y) {
  if (x < 0 || y < 0) return;
  Extend(x + 1, y + 1);
  if (x >= width_ || y >= Height()) return;
  rows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
}

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr long kNumberLimit = 1'000'000'000;

class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return position_ >= bytes_.size(); }
  std::uint8_t Peek() const { return AtEnd() ? 0 : bytes_[position_]; }
  std::uint8_t Take() { return AtEnd() ? 0 : bytes_[position_++]; }
  // At most `count` bytes: a stream cut off inside a command gives what it holds.
  std::span<const std::uint8_t> TakeUpTo(long count) {
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0L)), bytes_.size() - position_);
    const auto taken = bytes_.subspan(position_, n);
    position_ += n;
    return taken;
  }
  // Digits as a number, saturated; none is 0.
  long TakeNumber() {
    long value = 0;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') value = std::min(value * 10 + (Take() - '0'), kNumberLimit);
    return value;
  }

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

struct Token {
  enum class Kind { kByte, kIbmSpacing, kIbmSpacingDefault, kIbmImage, kPcl, kCsi, kCanonEnd, kOtherEscape };
  Kind kind = Kind::kByte;
  std::uint8_t byte = 0;
  long value = 0;
  std::uint8_t imageCommand = 0;
  std::vector<PclPart> pcl;
  std::vector<long> parameters;
  std::string intermediates;
  std::uint8_t finalByte = 0;
  std::span<const std::uint8_t> data;

  long Parameter(std::size_t i) const { return i < parameters.size() ? parameters[i] : 0; }
  bool IsCsi(std::string_view middle, std::uint8_t last) const {
    return kind == Kind::kCsi && intermediates == middle && finalByte == last;
  }
};

void ReadPcl(Cursor& in, std::uint8_t family, Token& token) {
  token.kind = Token::Kind::kPcl;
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

void ReadCsi(Cursor& in, Token& token) {
  token.kind = Token::Kind::kCsi;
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
    token.kind = Token::Kind::kOtherEscape;
    return;
  }
  token.finalByte = in.Take();
  if (token.IsCsi(".", 'r')) token.data = in.TakeUpTo(token.Parameter(0));
}

Token ReadToken(Cursor& in) {
  Token token;
  token.byte = in.Take();
  if (token.byte != kEsc) return token;
  token.kind = Token::Kind::kOtherEscape;
  if (in.AtEnd()) return token;
  const std::uint8_t second = in.Take();
  switch (second) {
    case '3':
      if (!in.AtEnd()) {
        token.kind = Token::Kind::kIbmSpacing;
        token.value = in.Take();
      }
      break;
    case '2': token.kind = Token::Kind::kIbmSpacingDefault; break;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z': {
      if (in.AtEnd()) break;
      const long low = in.Take();
      if (in.AtEnd()) break;
      const long high = in.Take();
      token.kind = Token::Kind::kIbmImage;
      token.imageCommand = second;
      token.data = in.TakeUpTo(low + 256 * high);
      break;
    }
    case '=': token.kind = Token::Kind::kCanonEnd; break;
    case '[': ReadCsi(in, token); break;
    default:
      if (second >= 0x21 && second <= 0x2F) ReadPcl(in, second, token);
      break;
  }
  return token;
}

bool Is(const PclPart& part, std::uint8_t group, std::uint8_t letter) {
  return part.family == '*' && part.group == group && part.letter == letter;
}

class Decoder {
 public:
  explicit Decoder(DecodeSink& sink) : sink_(sink) {}

  void Run(std::span<const std::uint8_t> bytes) {
    Cursor in(bytes);
    while (!in.AtEnd()) {
      const Token token = ReadToken(in);
      if (token.kind == Token::Kind::kPcl) {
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

  bool Handle(const Token& token) {
    switch (mode_) {
      case Mode::kText: return HandleText(token);
      case Mode::kIbm: return HandleIbm(token);
      case Mode::kPcl: return token.kind == Token::Kind::kByte && token.byte == 0 ? true : EndPicture(false);
      case Mode::kCanon: return HandleCanon(token);
    }
    return true;
  }

  bool HandleText(const Token& token) {
    switch (token.kind) {
      case Token::Kind::kByte:
        // NUL, CAN and DC2 belong to the raster commands.
        if (token.byte != 0x00 && token.byte != 0x18 && token.byte != 0x12) text_.push_back(static_cast<char>(token.byte));
        return true;
      case Token::Kind::kIbmSpacing: ibmSpacing216_ = token.value; return true;
      case Token::Kind::kIbmSpacingDefault: ibmSpacing216_ = kIbmDefaultSpacing216; return true;
      case Token::Kind::kIbmImage:
        Start(PrinterLanguage::kIbmProprinter, Mode::kIbm);
        return HandleIbm(token);
      case Token::Kind::kCsi:
        if (token.IsCsi("&", 'u')) {
          Start(PrinterLanguage::kCanonIso, Mode::kCanon);
          copy_.announcedRows = static_cast<int>(std::min(token.Parameter(1), kNumberLimit));
          copy_.dotsPerInchX = copy_.dotsPerInchY = static_cast<int>(token.Parameter(2));
          copy_.picture.Extend(static_cast<int>(std::min(token.Parameter(0), 1L << 20)) * 8, 0);
          return true;
        }
        if (token.IsCsi(".", 'r')) {
          Start(PrinterLanguage::kCanonIso, Mode::kCanon);
          copy_.dotsPerInchX = copy_.dotsPerInchY = static_cast<int>(token.Parameter(2));
          return HandleCanon(token);
        }
        return true;
      default: return true;
    }
  }

  bool HandleIbm(const Token& token) {
    switch (token.kind) {
      case Token::Kind::kIbmSpacing: ibmSpacing216_ = token.value; return true;
      case Token::Kind::kIbmSpacingDefault:
        ibmSpacing216_ = kIbmDefaultSpacing216;
        EndPicture(true);
        return true;
      case Token::Kind::kIbmImage: PutIbmImage(token); return true;
      case Token::Kind::kByte:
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

  void PutIbmImage(const Token& token) {
    if (copy_.dotsPerInchX == 0) copy_.dotsPerInchX = token.imageCommand == 'K' ? 60 : token.imageCommand == 'Z' ? 240 : 120;
    copy_.dotsPerInchY = 72;
    // The pins are 1/72 inch apart, line spacing counts in 1/216 inch.
    const long top = std::min(ibmPosition216_ / 3, static_cast<long>(DotPicture::kMaxHeightDots));
    const long width = std::min(carriageX_ + static_cast<long>(token.data.size()), static_cast<long>(DotPicture::kMaxWidthDots) + 1);
    copy_.picture.Extend(static_cast<int>(width), static_cast<int>(top + 8));
    for (std::size_t i = 0; i < token.data.size(); ++i) {
      const long x = carriageX_ + static_cast<long>(i);
      if (x >= DotPicture::kMaxWidthDots) break;
      for (int b = 0; b < 8; ++b) {
        if ((token.data[i] & (0x80u >> b)) != 0) copy_.picture.SetDot(static_cast<int>(x), static_cast<int>(top + b));
      }
    }
    carriageX_ = std::min(carriageX_ + static_cast<long>(token.data.size()), kNumberLimit);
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
      copy_.dotsPerInchX = copy_.dotsPerInchY = static_cast<int>(pclDotsPerInch_);
    } else {
      Start(PrinterLanguage::kHpThinkJet, Mode::kPcl);
      // 96 dots per inch down the page; across, 640 dots fill the same line as 1280.
      copy_.dotsPerInchX = pclDotsWide_ == 1280 ? 192 : 96;
      copy_.dotsPerInchY = 96;
    }
    pclDotsWide_ = 0;
    pclDotsPerInch_ = 0;
  }

  bool HandleCanon(const Token& token) {
    if (token.kind == Token::Kind::kByte && token.byte == 0) return true;
    if (token.kind == Token::Kind::kCanonEnd) {
      EndPicture(true);
      return true;
    }
    if (!token.IsCsi(".", 'r')) return EndPicture(false);
    const long perLine = token.Parameter(1) > 0 ? token.Parameter(1) : static_cast<long>(token.data.size());
    for (std::size_t at = 0; at < token.data.size(); at += static_cast<std::size_t>(perLine)) {
      PutRow(token.data.subspan(at, std::min(token.data.size() - at, static_cast<std::size_t>(perLine))));
    }
    if (token.data.empty()) PutRow(token.data);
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
    mode_ = mode;
    carriageX_ = 0;
    ibmPosition216_ = 0;
    imageSinceLineFeed_ = false;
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

  DecodeSink& sink_;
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

void DecodePrinterStream(std::span<const std::uint8_t> bytes, DecodeSink& sink) { Decoder(sink).Run(bytes); }

DecodedStream DecodePrinterStream(std::string_view bytes) {
  DecodedStream out;
  CollectingSink sink(out);
  DecodePrinterStream(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), sink);
  return out;
}

}  // namespace dlx
