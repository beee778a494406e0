#include "tools/exchange_format.h"

#include <charconv>

#include "materials/number_text.h"
#include "platform/run_time_error.h"

namespace dlx {

namespace {

constexpr std::uint8_t kCR = '\r';
constexpr std::uint8_t kLF = '\n';

void AppendFixedSlow(std::string& out, double value, int decimals, std::size_t width) {
  std::array<char, 400> buffer;  // wide enough for any double in fixed notation
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
  const std::string_view text =
      ec == std::errc() ? std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())) : "0";
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

}  // namespace

// Most values are small: scale, round to an integer and insert the point, unless the scaled
// value lies so near a half that only exact decimal conversion can round it right.
void AppendFixed(std::string& out, double value, int decimals, std::size_t width) {
  static constexpr std::array<double, 3> kScale = {1.0, 10.0, 100.0};
  if (decimals < 0 || decimals > 2) return AppendFixedSlow(out, value, decimals, width);
  const double scaled = (value < 0 ? -value : value) * kScale[static_cast<std::size_t>(decimals)];
  if (!(scaled < 1e9)) return AppendFixedSlow(out, value, decimals, width);
  auto units = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(units);
  if (fraction > 0.5 - 1e-6 && fraction < 0.5 + 1e-6) return AppendFixedSlow(out, value, decimals, width);
  if (fraction > 0.5) ++units;
  std::array<char, 24> buffer;
  char* const end = buffer.data() + buffer.size();
  char* p = end;
  for (int d = 0; d < decimals; ++d) {
    *--p = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units != 0);
  if (value < 0) *--p = '-';
  const auto length = static_cast<std::size_t>(end - p);
  if (length < width) out.append(width - length, ' ');
  out.append(p, length);
}

void AppendExchangeRecord(std::string& out, const MaterialRecord& record) {
  out.append(record.name.View());
  out.append(kLineEnd);
  for (Element e : kExchangedElements) {
    if (e == Element::N) {
      AppendFixed(out, record.composition.Get(e), 1, 11);
    } else {
      AppendFixed(out, record.composition.Get(e), 2, 9);
    }
  }
  out.append(kLineEnd);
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

// The common number of the file, up to 19 digits with a point and no exponent, is read
// directly: digits / 10^k of two exact doubles is correctly rounded. All else goes through
// the general reader.
namespace {
std::optional<double> ParseSimpleDecimal(std::string_view token) {
  static constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (negative || (!token.empty() && token[0] == '+')) ++i;
  std::uint64_t digits = 0;
  int digitCount = 0;
  int fractionDigits = 0;
  bool point = false;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++digitCount;
      fractionDigits += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digitCount == 0 || digitCount > 15) return std::nullopt;
  const double value = static_cast<double>(digits) / kPowers[static_cast<std::size_t>(fractionDigits)];
  return negative ? -value : value;
}
}  // namespace

double ExchangeReader::ReadNumber() {
  while (position_ != end_ && *position_ <= ' ' && *position_ != kCtrlZ) ++position_;
  while (Available() && *position_ <= ' ') ++position_;
  if (!Available()) return 0.0;  // a number missing at the end of the input reads as 0
  const std::uint8_t* start = position_;
  while (position_ != end_ && *position_ > ' ') ++position_;
  std::string_view token(reinterpret_cast<const char*>(start), static_cast<std::size_t>(position_ - start));
  if (position_ == end_) {  // the token may go on in the next chunk
    token_.assign(token);
    while (Available() && *position_ > ' ') token_.push_back(static_cast<char>(*position_++));
    token = token_;
  }
  std::optional<double> value = ParseSimpleDecimal(token);
  if (!value) value = ParseNumberText(token);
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
