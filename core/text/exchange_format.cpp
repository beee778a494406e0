#include "core/text/exchange_format.h"

#include <bit>
#include <charconv>
#include <cstring>

#include "core/text/number_text.h"
#include "core/system/run_time_error.h"

namespace dlx {

namespace {

constexpr std::uint8_t kCR = '\r';
constexpr std::uint8_t kLF = '\n';

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

std::uint64_t Load8(const std::uint8_t* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The lowest `count` bytes of a word set (count 0 to 8), from a table: no branch, no shift.
std::uint64_t LowBytes(int count) {
  static constexpr std::array<std::uint64_t, 9> kMasks = {
      0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF, ~std::uint64_t{0}};
  return kMasks[static_cast<std::size_t>(count)];
}

// The index of the first byte whose flag (top bit) is set, 8 when none is.
int FirstFlagged(std::uint64_t flags) { return std::countr_zero(flags) / 8; }

// Flags on the zero bytes of a word, exact up to the first one.
std::uint64_t ZeroFlags(std::uint64_t word) { return (word - kEveryByte) & ~word & (0x80 * kEveryByte); }

// The index of the first CR or Ctrl-Z among the 16 bytes at p, 16 when there is none.
int FirstLineEndOrCtrlZ(const std::uint8_t* p) {
  const auto flags = [](std::uint64_t word) { return ZeroFlags(word ^ (kCR * kEveryByte)) | ZeroFlags(word ^ (kCtrlZ * kEveryByte)); };
  const std::uint64_t low = flags(Load8(p));
  return low != 0 ? FirstFlagged(low) : 8 + FirstFlagged(flags(Load8(p + 8)));
}

char* WriteText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Every value of a record fits: the fast writer takes all but the huge ones.
inline char* WriteValue(char* out, double value, Fixed format) {
  if (char* end = WriteFixed(out, value, format)) return end;
  return WriteText(out, FormatFixed(value, format));
}

}  // namespace

char* WriteExchangeRecord(char* out, std::span<const std::uint8_t, kMaterialRecordSize> bytes) {
  out = MaterialName::WriteEncodedTo(bytes.first<MaterialName::kEncodedSize>(), out);
  out = WriteText(out, kLineEnd);
  // The per-cent values and the ppm value each with constant decimals and width, which the
  // number writer folds into its fast path.
  const auto value = [&](Element e) {
    return Real48::DecodeDouble(bytes.data() + MaterialName::kEncodedSize + sizeof(Real48) * static_cast<std::size_t>(e));
  };
  static_assert(kExchangedElements.back() == Element::N);
  for (std::size_t i = 0; i + 1 < kExchangedElements.size(); ++i) out = WriteValue(out, value(kExchangedElements[i]), {.width = 9, .decimals = 2});
  out = WriteValue(out, value(Element::N), {.width = 11, .decimals = 1});
  return WriteText(out, kLineEnd);
}

void AppendExchangeRecord(std::string& out, const MaterialRecord& record) {
  std::array<char, kExchangeRecordRoom> text;
  out.append(text.data(), WriteExchangeRecord(text.data(), record.Encode()));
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
  if (*position_ == kCtrlZ) ended_ = true;
  return !ended_;
}

// Consumes up to and including the next line end; a lone LF is no line end.
void ExchangeReader::SkipLineEnd() {
  while (Available()) {
    if (*position_++ == kCR) {
      if (Available() && *position_ == kLF) ++position_;
      return;
    }
  }
}

// Reads one line as a name, cut to 15 characters; std::nullopt when the input ended before
// the line began. The text is valid until the next read.
std::optional<std::string_view> ExchangeReader::ReadNameLine() {
  if (!Available()) return std::nullopt;
  // A short name with its line end inside the chunk and no Ctrl-Z in it: one scan, no copy.
  constexpr std::ptrdiff_t kLookahead = kMaterialNameLength + 2;
  if (std::endian::native == std::endian::little && end_ - position_ > kLookahead) {
    const std::uint8_t* p = position_ + FirstLineEndOrCtrlZ(position_);
    if (*p == kCR && p - position_ <= static_cast<std::ptrdiff_t>(kMaterialNameLength)) {
      const std::string_view name(reinterpret_cast<const char*>(position_), static_cast<std::size_t>(p - position_));
      position_ = p + (p[1] == kLF ? 2 : 1);
      return name;
    }
  }
  name_.clear();
  while (Available()) {
    const char c = static_cast<char>(*position_++);
    if (c == kCR) {
      if (Available() && *position_ == kLF) ++position_;
      break;
    }
    name_.push_back(c);
    if (name_.size() == kMaterialNameLength) {
      SkipLineEnd();
      break;
    }
  }
  return name_;
}

namespace {

// The fields of the file are right-aligned: runs of spaces are skipped a word at a time.
[[gnu::always_inline]] inline const std::uint8_t* SkipSpaces(const std::uint8_t* p, const std::uint8_t* end) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      const std::uint64_t others = Load8(p) ^ (' ' * kEveryByte);
      if (others != 0) return p + std::countr_zero(others) / 8;
      p += 8;
    }
  }
  while (p != end && *p == ' ') ++p;
  return p;
}

constexpr std::ptrdiff_t kShortDecimalBytes = 16;  // readable from the number's start

// Flags (top bit) on the bytes of a word that are no digit.
std::uint64_t NoDigitFlags(std::uint64_t values) {
  return (values | ((values & (0x7F * kEveryByte)) + (0x76 * kEveryByte))) & (0x80 * kEveryByte);
}

// Flags on the bytes of a word at or below a space, exact up to the first flagged byte.
std::uint64_t BlankFlags(std::uint64_t word) { return (word - 0x21 * kEveryByte) & ~word & (0x80 * kEveryByte); }

// The number in the lowest `length` bytes (1 to 8) of a word: an optional sign, digits with
// at most one point, at least one digit. Read without a branch per digit: digits / 10^k of
// two exact doubles is correctly rounded. False for anything else.
[[gnu::always_inline]] inline bool DecodeShortNumber(std::uint64_t word, int length, double& result) {
  const auto first = static_cast<std::uint8_t>(word);
  const bool negative = first == '-';
  const int signed_ = negative || first == '+' ? 1 : 0;
  word >>= 8 * signed_;
  length -= signed_;
  const std::uint64_t values = word ^ ('0' * kEveryByte);  // digits become 0 to 9
  const std::uint64_t flags = NoDigitFlags(values) & LowBytes(length);
  const int pointAt = std::min(FirstFlagged(flags), length);
  const bool hasPoint = flags != 0;
  const bool onlyThePoint = (flags & (flags - 1)) == 0 && (!hasPoint || static_cast<std::uint8_t>(word >> (8 * pointAt)) == '.');
  const int digits = length - (hasPoint ? 1 : 0);
  if (!onlyThePoint || digits <= 0) return false;
  const std::uint64_t digitBytes = (values & LowBytes(pointAt)) | ((values >> 8) & LowBytes(digits) & ~LowBytes(pointAt));
  // Right-aligned as eight digits, then pairs, fours and the eight put together in lanes.
  std::uint64_t lanes = digitBytes << (8 * (8 - digits));
  lanes = lanes * 10 + (lanes >> 8);
  lanes = (((lanes & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
           (((lanes >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >> 32;
  static constexpr std::array<double, 8> kPowers = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  const double value = static_cast<double>(static_cast<std::uint32_t>(lanes)) / kPowers[static_cast<std::size_t>(digits - pointAt)];
  result = negative ? -value : value;
  return true;
}

// The number of nearly every line, eight characters at most, at p, ended by a byte at or
// below a space. Returns the end of the number, or nullptr for anything else.
[[gnu::always_inline]] inline const std::uint8_t* ParseShortDecimal(const std::uint8_t* p, double& result) {
  if constexpr (std::endian::native != std::endian::little) return nullptr;
  const std::uint64_t word = Load8(p);
  const int length = FirstFlagged(BlankFlags(word));
  if (length == 8 && p[8] > ' ') return nullptr;
  if (length == 0 || !DecodeShortNumber(word, length, result)) return nullptr;
  return p + length;
}

// The value line exactly as the tools write it: seven fields of nine columns and one of
// eleven, each a number of up to eight characters right-aligned after a space, then CR.
constexpr std::array<std::ptrdiff_t, 8> kFieldEnds = {9, 18, 27, 36, 45, 54, 63, 74};
constexpr std::ptrdiff_t kToolLineLength = 74;

}  // namespace

// A line as the tools write it is read field by field at the fixed places, so the eight
// numbers do not wait for each other; any other line is left to the readers below whole.
bool ExchangeReader::ReadToolValueLine(std::uint8_t* values) {
  if (std::endian::native != std::endian::little || end_ - position_ <= kToolLineLength) return false;
  const std::uint8_t* const line = position_;
  bool fits = line[kToolLineLength] == kCR && line[kFieldEnds[6]] == ' ' && line[kFieldEnds[6] + 1] == ' ';
  std::array<double, 8> numbers{};
  // Every field is decoded and the checks are put together without a branch, so the fields
  // are worked on side by side.
#pragma GCC unroll 8
  for (std::size_t i = 0; i < kFieldEnds.size(); ++i) {
    const std::uint64_t word = Load8(line + kFieldEnds[i] - 8);
    const int blanks = std::countr_zero(word ^ (' ' * kEveryByte)) / 8;
    const bool spaceBefore = line[kFieldEnds[i] - 9] == ' ';
    fits &= spaceBefore & (blanks < 8) & DecodeShortNumber(word >> (8 * std::min(blanks, 7)), std::max(8 - blanks, 1), numbers[i]);
  }
  if (!fits) return false;
  static_assert(kExchangedElements.front() == Element::C && kExchangedElements.back() == Element::N);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    Real48::StoreDouble(numbers[i], values + sizeof(Real48) * static_cast<std::size_t>(kExchangedElements[i]));
  }
  position_ = line + kToolLineLength;
  return true;
}

bool ExchangeReader::ReadShortDecimal(double& result) {
  if (end_ - position_ < kShortDecimalBytes) return false;
  const std::uint8_t* after = ParseShortDecimal(position_, result);
  if (after == nullptr) return false;
  position_ = after;
  return true;
}

// The value line as the tools write it, read with the position kept in a register and
// each value stored as soon as it is read; returns how many of the values it read before
// one that needs the general reader (another separator, a longer number, the chunk's end).
std::size_t ExchangeReader::ReadValueLine(std::uint8_t* values) {
  const std::uint8_t* p = position_;
  std::size_t count = 0;
  for (Element e : kExchangedElements) {
    p = SkipSpaces(p, end_);
    double value = 0.0;
    const std::uint8_t* after = end_ - p >= kShortDecimalBytes ? ParseShortDecimal(p, value) : nullptr;
    if (after == nullptr) break;
    Real48::StoreDouble(value, values + sizeof(Real48) * static_cast<std::size_t>(e));
    p = after;
    ++count;
  }
  position_ = p;
  return count;
}

double ExchangeReader::ReadNumber() {
  position_ = SkipSpaces(position_, end_);
  while (Available() && *position_ <= ' ') ++position_;
  if (!Available()) return 0.0;  // a number missing at the end of the input reads as 0
  // The fast readers answer with a flag: an optional<double> comes back through memory in
  // pieces, and reading it back whole stalls the processor on every number.
  double value = 0.0;
  if (ReadShortDecimal(value) || ReadPlainDecimal(value)) return value;
  return ReadAnyNumber();
}

// The number of nearly every line, up to 15 digits with an optional point and no exponent,
// read in one pass: digits / 10^k of two exact doubles is correctly rounded. It is taken
// only when it lies whole in the chunk; anything else goes to the general reader.
bool ExchangeReader::ReadPlainDecimal(double& result) {
  static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr std::ptrdiff_t kMaxDigits = 15;
  // Sign, 16 digits, the point and the byte after all lie in the chunk.
  if (end_ - position_ < kMaxDigits + 4) return false;
  const auto isDigit = [](std::uint8_t c) { return static_cast<unsigned>(c) - '0' < 10u; };
  const std::uint8_t* p = position_;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  const std::uint8_t* const first = p;
  std::uint64_t digits = 0;
  while (isDigit(*p) && p - first <= kMaxDigits) digits = digits * 10 + (*p++ - '0');
  const std::uint8_t* const point = p;
  if (*p == '.') {
    ++p;
    while (isDigit(*p) && p - first <= kMaxDigits + 1) digits = digits * 10 + (*p++ - '0');
  }
  const bool hasPoint = *point == '.';
  const std::ptrdiff_t digitCount = (p - first) - (hasPoint ? 1 : 0);
  if (*p > ' ' || digitCount == 0 || digitCount > kMaxDigits) return false;
  const std::ptrdiff_t fractionDigits = hasPoint ? p - point - 1 : 0;
  position_ = p;
  const double value = static_cast<double>(digits) / kPowers[static_cast<std::size_t>(fractionDigits)];
  result = negative ? -value : value;
  return true;
}

double ExchangeReader::ReadAnyNumber() {
  const std::uint8_t* start = position_;
  while (position_ != end_ && *position_ > ' ') ++position_;
  std::string_view token(reinterpret_cast<const char*>(start), static_cast<std::size_t>(position_ - start));
  if (position_ == end_) {  // the token may go on in the next chunk
    token_.assign(token);
    while (Available() && *position_ > ' ') token_.push_back(static_cast<char>(*position_++));
    token = token_;
  }
  const std::optional<double> value = ParseNumberText(token);
  if (!value) throw RunTimeError(RunTimeErrorCode::kInvalidNumericFormat);
  return *value;
}

bool ExchangeReader::Next(std::span<std::uint8_t, kMaterialRecordSize> out) {
  std::optional<std::string_view> name;
  do {
    name = ReadNameLine();
    if (!name) return false;
  } while (name->empty() || name->front() == '#');
  std::memset(out.data(), 0, out.size());
  out[0] = static_cast<std::uint8_t>(name->size());
  std::memcpy(out.data() + 1, name->data(), name->size());
  std::uint8_t* const values = out.data() + MaterialName::kEncodedSize;
  if (ReadToolValueLine(values)) {
    SkipLineEnd();
    return true;
  }
  for (std::size_t i = ReadValueLine(values); i < kExchangedElements.size(); ++i) {
    Real48::StoreDouble(ReadNumber(), values + sizeof(Real48) * static_cast<std::size_t>(kExchangedElements[i]));
  }
  SkipLineEnd();
  return true;
}

std::optional<MaterialRecord> ExchangeReader::Next() {
  RecordBytes bytes;
  if (!Next(bytes)) return std::nullopt;
  return MaterialRecord::Decode(bytes);
}

}  // namespace dlx
