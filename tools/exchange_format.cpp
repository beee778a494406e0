#include "tools/exchange_format.h"

#include <charconv>
#include <cstring>

#include "materials/number_text.h"
#include "platform/run_time_error.h"

namespace dlx {

namespace {

constexpr std::uint8_t kCR = '\r';
constexpr std::uint8_t kLF = '\n';

}  // namespace

namespace {

char* WriteText(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Every value of a record fits: the fast writer takes all but the huge ones.
inline char* WriteValue(char* out, double value, int decimals, std::size_t width) {
  if (char* end = WriteFixed(out, value, decimals, width)) return end;
  return WriteText(out, FormatFixed(value, static_cast<int>(width), decimals));
}

}  // namespace

char* WriteExchangeRecord(char* out, const MaterialRecord& record) {
  out = record.name.WriteTo(out);
  out = WriteText(out, kLineEnd);
  // The per-cent values and the ppm value each with constant decimals and width, which the
  // number writer folds into its fast path.
  static_assert(kExchangedElements.back() == Element::N);
  for (std::size_t i = 0; i + 1 < kExchangedElements.size(); ++i) {
    out = WriteValue(out, record.composition.Get(kExchangedElements[i]), 2, 9);
  }
  out = WriteValue(out, record.composition.Get(Element::N), 1, 11);
  return WriteText(out, kLineEnd);
}

void AppendExchangeRecord(std::string& out, const MaterialRecord& record) {
  std::array<char, kExchangeRecordRoom> text;
  out.append(text.data(), WriteExchangeRecord(text.data(), record));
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

// Reads one line as a name: false when the input ended before the line began.
bool ExchangeReader::ReadNameLine(std::string& name) {
  name.clear();
  if (!Available()) return false;
  // A short name with its line end inside the chunk and no Ctrl-Z in it: one scan.
  constexpr std::ptrdiff_t kLookahead = kMaterialNameLength + 2;
  if (end_ - position_ > kLookahead) {
    const std::uint8_t* p = position_;
    while (p - position_ < kLookahead && *p != kCR && *p != kCtrlZ) ++p;
    if (*p == kCR && p - position_ <= static_cast<std::ptrdiff_t>(kMaterialNameLength)) {
      name.assign(reinterpret_cast<const char*>(position_), static_cast<std::size_t>(p - position_));
      position_ = p + (p[1] == kLF ? 2 : 1);
      return true;
    }
  }
  while (Available()) {
    const char c = static_cast<char>(*position_++);
    if (c == kCR) {
      if (Available() && *position_ == kLF) ++position_;
      return true;
    }
    name.push_back(c);
    if (name.size() == kMaterialNameLength) {
      SkipLineEnd();
      return true;
    }
  }
  return true;
}

double ExchangeReader::ReadNumber() {
  while (position_ != end_ && *position_ <= ' ' && *position_ != kCtrlZ) ++position_;
  while (Available() && *position_ <= ' ') ++position_;
  if (!Available()) return 0.0;  // a number missing at the end of the input reads as 0
  if (const auto value = ReadPlainDecimal()) return *value;
  return ReadAnyNumber();
}

// The number of nearly every line, up to 15 digits with an optional point and no exponent,
// read in one pass: digits / 10^k of two exact doubles is correctly rounded. It is taken
// only when it lies whole in the chunk; anything else goes to the general reader.
std::optional<double> ExchangeReader::ReadPlainDecimal() {
  static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr std::ptrdiff_t kMaxDigits = 15;
  // Sign, 16 digits, the point and the byte after all lie in the chunk.
  if (end_ - position_ < kMaxDigits + 4) return std::nullopt;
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
  if (*p > ' ' || digitCount == 0 || digitCount > kMaxDigits) return std::nullopt;
  const std::ptrdiff_t fractionDigits = hasPoint ? p - point - 1 : 0;
  position_ = p;
  const double value = static_cast<double>(digits) / kPowers[static_cast<std::size_t>(fractionDigits)];
  return negative ? -value : value;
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

std::optional<MaterialRecord> ExchangeReader::Next() {
  std::string name;
  do {
    if (!ReadNameLine(name)) return std::nullopt;
  } while (name.empty() || name.front() == '#');
  MaterialRecord record;
  record.name.Assign(name);
  for (Element e : kExchangedElements) record.composition.Set(e, ReadNumber());
  SkipLineEnd();
  return record;
}

}  // namespace dlx
