#include "core/text/exchange_format.h"

#include <bit>
#include <cstring>
#include <string>

#include "core/system/run_time_error.h"
#include "core/text/number_text.h"

namespace dlx {

namespace {

constexpr std::uint8_t kCR = '\r';
constexpr std::uint8_t kLF = '\n';

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// A line ends at CR LF, CR or LF: files edited with the ordinary Linux tools end lines with LF.
bool IsLineEnd(std::uint8_t c) { return c == kCR || c == kLF; }

std::uint64_t Load8(const std::uint8_t* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

std::string_view Text(const std::uint8_t* first, const std::uint8_t* last) {
  return {reinterpret_cast<const char*>(first), static_cast<std::size_t>(last - first)};
}

// Runs of spaces and tabs (the fields of the file are right-aligned) are skipped a word at a
// time.
const std::uint8_t* SkipBlanks(const std::uint8_t* p, const std::uint8_t* end) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      const std::uint64_t word = Load8(p);
      // The top bit of a byte that is not zero, exact for every byte.
      const auto nonZero = [](std::uint64_t w) { return ((w & (0x7F * kEveryByte)) + (0x7F * kEveryByte)) | w; };
      const std::uint64_t others =
          nonZero(word ^ (' ' * kEveryByte)) & nonZero(word ^ ('\t' * kEveryByte)) & (0x80 * kEveryByte);
      if (others != 0) return p + std::countr_zero(others) / 8;
      p += 8;
    }
  }
  while (p != end && (*p == ' ' || *p == '\t')) ++p;
  return p;
}

char* WriteText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Every value of a record fits: the fast writer takes all but the huge ones. A value that
// fills its field or is wider would run into the one before it, and the line would no longer
// import: it is written whole after one blank instead.
char* WriteValue(char* out, double value, Fixed format) {
  char* end = WriteFixed(out, value, format);
  if (end == nullptr) end = WriteText(out, FormatFixed(value, format));
  if (*out == ' ') [[likely]] {
    return end;
  }
  std::memmove(out + 1, out, static_cast<std::size_t>(end - out));
  *out = ' ';
  return end + 1;
}

}  // namespace

char* WriteExchangeRecord(char* out, std::span<const std::uint8_t, kMaterialRecordSize> bytes) {
  out = MaterialName::WriteEncodedTo(bytes.first<MaterialName::kEncodedSize>(), out);
  out = WriteText(out, kLineEnd);
  const auto value = [&](Element e) {
    return Real48::DecodeDouble(bytes.data() + MaterialName::kEncodedSize +
                                sizeof(Real48) * static_cast<std::size_t>(e));
  };
  static_assert(kExchangedElements.back() == Element::N);
  for (std::size_t i = 0; i + 1 < kExchangedElements.size(); ++i) {
    out = WriteValue(out, value(kExchangedElements[i]), {.width = 9, .decimals = 2});
  }
  out = WriteValue(out, value(Element::N), {.width = 11, .decimals = 1});
  return WriteText(out, kLineEnd);
}

void AppendExchangeRecord(std::string& out, const MaterialRecord& record) {
  std::array<char, kExchangeRecordRoom> text;
  out.append(text.data(), WriteExchangeRecord(text.data(), record.Encode()));
}

std::string InvalidExchangeNumber::Where() const {
  constexpr std::size_t kShown = 40;
  const std::string start = "line " + std::to_string(line_) + ", material \"" + material_ + "\": \"";
  if (text_.size() > kMaxNumberText) {
    return start + text_.substr(0, kShown) + "...\" is longer than " + std::to_string(kMaxNumberText) +
           " characters, no number";
  }
  return start + text_ + "\" is not a number";
}

// The reader walks the current chunk with a pointer; only a chunk boundary costs a call.
bool ExchangeReader::AvailableAfterRefill() {
  if (ended_) return false;
  if (position_ == end_) {
    const std::span<const std::uint8_t> chunk = source_.NextChunk();
    if (chunk.empty()) {
      ended_ = true;
      return false;
    }
    position_ = chunk.data();
    end_ = chunk.data() + chunk.size();
  }
  if (*position_ != kCtrlZ) return true;
  ended_ = true;
  position_ = end_;
  return false;
}

// At a CR or LF: consumes one line end, CR LF being one.
void ExchangeReader::TakeLineEnd() {
  ++line_;
  if (*position_++ == kCR && Available() && *position_ == kLF) ++position_;
}

void ExchangeReader::SkipRestOfLine() {
  while (Available()) {
    if (IsLineEnd(*position_)) {
      TakeLineEnd();
      return;
    }
    ++position_;
  }
}

// Reads one line as a name, cut to 15 characters, into the length byte and characters at
// `out`; nothing when the input ended before the line began.
void ExchangeReader::ReadName(std::uint8_t* out) {
  if (std::endian::native == std::endian::little && end_ - position_ >= 16) {
    // A name with its line end in the next 16 bytes is found and copied without a branch per
    // byte; the bytes copied past it are cleared or overwritten by the caller.
    const std::uint64_t low = Load8(position_);
    const std::uint64_t high = Load8(position_ + 8);
    const auto ends = [](std::uint64_t word) {
      const auto zeros = [](std::uint64_t w) {
        return (w - kEveryByte) & ~w & (0x80 * kEveryByte);
      };  // exact up to the first
      return zeros(word ^ (kCR * kEveryByte)) | zeros(word ^ (kLF * kEveryByte)) | zeros(word ^ (kCtrlZ * kEveryByte));
    };
    const std::uint64_t lowEnds = ends(low);
    const auto at = static_cast<std::size_t>(
        lowEnds != 0 ? std::countr_zero(lowEnds) / 8 : 8 + std::countr_zero(ends(high) | (std::uint64_t{1} << 63)) / 8);
    if (at <= kMaterialNameLength && IsLineEnd(position_[at])) {
      std::memcpy(out + 1, position_, 16);
      out[0] = static_cast<std::uint8_t>(at);
      position_ += at;
      TakeLineEnd();
      return;
    }
  }
  std::size_t length = 0;
  while (Available()) {
    const std::uint8_t c = *position_;
    if (IsLineEnd(c)) {
      TakeLineEnd();
      break;
    }
    if (length == kMaterialNameLength) {
      SkipRestOfLine();
      break;
    }
    out[1 + length++] = c;
    ++position_;
  }
  out[0] = static_cast<std::uint8_t>(length);
}

// Separators are every byte up to a space, line ends included; a number missing at the end
// of the input reads as 0.
double ExchangeReader::ReadNumber() {
  while (true) {
    position_ = SkipBlanks(position_, end_);
    if (!Available()) return 0.0;
    const std::uint8_t c = *position_;
    if (c > ' ') break;
    if (IsLineEnd(c)) {
      TakeLineEnd();
    } else {
      ++position_;
    }
  }
  const std::uint8_t* const start = position_;
  const std::uint8_t* const limit =
      end_ - start > static_cast<std::ptrdiff_t>(kMaxNumberText) ? start + kMaxNumberText + 1 : end_;
  const std::uint8_t* p = start;
  if (std::endian::native == std::endian::little && limit - p >= 8) {
    // Nearly every token ends within a word: its end is found without a branch per byte.
    const std::uint64_t word = Load8(p);
    const std::uint64_t blanks = (word - 0x21 * kEveryByte) & ~word & (0x80 * kEveryByte);  // exact up to the first
    p += blanks != 0 ? std::countr_zero(blanks) / 8 : 8;
  }
  while (p != limit && *p > ' ') ++p;
  position_ = p;
  double value = 0.0;
  if (p - start > static_cast<std::ptrdiff_t>(kMaxNumberText)) RefuseNumber(Text(start, p));
  if (p != end_) {
    if (!ReadNumberText(Text(start, end_), static_cast<std::size_t>(p - start), value)) RefuseNumber(Text(start, p));
    return value;
  }
  // The token may go on in the next chunk: it is put together, up to one byte too many.
  token_.assign(Text(start, p));
  while (token_.size() <= kMaxNumberText && Available() && *position_ > ' ') {
    token_.push_back(static_cast<char>(*position_++));
  }
  if (token_.size() > kMaxNumberText || !ReadNumberText(token_, value)) RefuseNumber(token_);
  return value;
}

namespace {

// The value line as the tools write it: seven fields of nine columns and one of eleven, each
// a number of up to eight characters right-aligned after a blank, then the line end.
constexpr std::array<std::ptrdiff_t, 8> kFieldEnds = {9, 18, 27, 36, 45, 54, 63, 74};
constexpr std::ptrdiff_t kToolLineLength = 74;

}  // namespace

// A line in the layout the tools write has its tokens at known places: they are read side by
// side, without one waiting for the end of the one before, by the same number reader. A line
// that is not exactly so (a token longer or invalid, another separator) is read again by the
// general path, which finds the same tokens in every line that passes here.
bool ExchangeReader::ReadToolLine(std::uint8_t* values) {
  if (std::endian::native != std::endian::little || end_ - position_ < kToolLineLength + 8) return false;
  const std::uint8_t* const line = position_;
  if (!IsLineEnd(line[kToolLineLength]) || line[kFieldEnds[6]] != ' ' || line[kFieldEnds[6] + 1] != ' ') return false;
  bool fits = true;
  std::array<TokenPlace, 8> places;
  for (std::size_t i = 0; i < kFieldEnds.size(); ++i) {
    const std::uint8_t* const last8 = line + kFieldEnds[i] - 8;
    const int blanks = std::countr_zero(Load8(last8) ^ (' ' * kEveryByte)) / 8;  // 8 for none
    fits &= last8[-1] == ' ';
    places[i] = {static_cast<std::size_t>(kFieldEnds[i] - 8 + blanks), static_cast<std::size_t>(8 - blanks)};
  }
  std::array<double, 8> numbers;
  if (!fits || !ReadShortNumberTexts(Text(line, end_), places, numbers)) return false;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    Real48::StoreDouble(numbers[i], values + sizeof(Real48) * static_cast<std::size_t>(kExchangedElements[i]));
  }
  position_ = line + kToolLineLength;
  return true;
}

namespace {

// The top bit of every byte of `word` below `limit` (at most 0x80), exact for every byte.
std::uint64_t BytesBelow(std::uint64_t word, std::uint64_t limit) {
  return ~(((word & (0x7F * kEveryByte)) + ((0x80 - limit) * kEveryByte)) | word) & (0x80 * kEveryByte);
}

// The top bits of the eight bytes of a word as eight bits, the first byte's lowest.
std::uint64_t GatherTopBits(std::uint64_t flags) { return ((flags >> 7) * 0x0102040810204080) >> 56; }

constexpr std::size_t kWindow = 64;

}  // namespace

// A value line of any other layout whose eight tokens lie in its first 64 bytes, separated by
// spaces and tabs only: the tokens are found from bit masks of the bytes, not byte by byte,
// and read side by side by the same number reader. Anything else (a line end or another byte
// among them, a longer token) is left to the general path.
bool ExchangeReader::ReadBlankSeparatedLine(std::uint8_t* values) {
  if (std::endian::native != std::endian::little || end_ - position_ < static_cast<std::ptrdiff_t>(kWindow + 8)) {
    return false;
  }
  std::uint64_t tokens = 0;  // bit i: byte i belongs to a token
  std::uint64_t stops = 0;   // bit i: byte i is a separator other than a space or a tab
  for (std::size_t i = 0; i < kWindow / 8; ++i) {
    const std::uint64_t word = Load8(position_ + 8 * i);
    const std::uint64_t separators = BytesBelow(word, 0x21);
    const std::uint64_t blanks = BytesBelow(word ^ (' ' * kEveryByte), 1) | BytesBelow(word ^ ('\t' * kEveryByte), 1);
    tokens |= GatherTopBits(~separators & (0x80 * kEveryByte)) << (8 * i);
    stops |= GatherTopBits(separators & ~blanks) << (8 * i);
  }
  std::array<TokenPlace, 8> places;
  std::uint64_t starts = tokens & ~(tokens << 1);
  for (TokenPlace& place : places) {
    const std::uint64_t after = starts == 0 ? 0 : ~tokens & (~std::uint64_t{0} << std::countr_zero(starts));
    if (after == 0) return false;  // fewer than eight tokens, or one runs to the window's end
    place.offset = static_cast<std::size_t>(std::countr_zero(starts));
    place.length = static_cast<std::size_t>(std::countr_zero(after)) - place.offset;
    starts &= starts - 1;
  }
  const std::size_t end = places.back().offset + places.back().length;
  std::array<double, 8> numbers;
  if ((stops & ((std::uint64_t{1} << end) - 1)) != 0 || !ReadShortNumberTexts(Text(position_, end_), places, numbers)) {
    return false;
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    Real48::StoreDouble(numbers[i], values + sizeof(Real48) * static_cast<std::size_t>(kExchangedElements[i]));
  }
  position_ += end;
  return true;
}

void ExchangeReader::RefuseNumber(std::string_view text) const {
  const std::string name(reinterpret_cast<const char*>(record_ + 1), record_[0]);
  throw InvalidExchangeNumber(line_, name, std::string(text));
}

bool ExchangeReader::Next(std::span<std::uint8_t, kMaterialRecordSize> out) {
  do {
    if (!Available()) return false;
    ReadName(out.data());
  } while (out[0] == 0 || out[1] == '#');
  std::memset(out.data() + 1 + out[0], 0, out.size() - 1 - out[0]);
  record_ = out.data();
  std::uint8_t* const values = out.data() + MaterialName::kEncodedSize;
  if (!ReadToolLine(values) && !ReadBlankSeparatedLine(values)) {
    for (Element e : kExchangedElements) {
      Real48::StoreDouble(ReadNumber(), values + sizeof(Real48) * static_cast<std::size_t>(e));
    }
  }
  SkipRestOfLine();
  return true;
}

std::optional<MaterialRecord> ExchangeReader::Next() {
  RecordBytes bytes;
  if (!Next(bytes)) return std::nullopt;
  return MaterialRecord::Decode(bytes);
}

}  // namespace dlx
