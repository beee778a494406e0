#include "tools/exchange_format.h"

#include <charconv>
#include <cmath>

#include "materials/number_text.h"
#include "platform/run_time_error.h"

namespace dlx {

namespace {

constexpr int kCR = '\r';
constexpr int kLF = '\n';

std::string_view FormatFixedSlow(std::array<char, 400>& buffer, double value, int decimals) {
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())) : "0";
}

// Most values are small: scale, round to an integer and insert the point, unless the scaled
// value lies so near a half that only exact decimal conversion can round it right.
bool FormatFixedFast(std::array<char, 400>& buffer, double value, int decimals, std::string_view& text) {
  constexpr std::array<double, 3> kScale = {1.0, 10.0, 100.0};
  if (decimals < 0 || decimals > 2) return false;
  const double scaled = std::fabs(value) * kScale[static_cast<std::size_t>(decimals)];
  if (!(scaled < 1e9)) return false;
  const double fraction = scaled - std::floor(scaled);
  if (std::fabs(fraction - 0.5) < 1e-6) return false;
  auto units = static_cast<std::uint64_t>(std::floor(scaled + 0.5));
  char* end = buffer.data() + buffer.size();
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
  text = std::string_view(p, static_cast<std::size_t>(end - p));
  return true;
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals, std::size_t width) {
  std::array<char, 400> buffer{};
  std::string_view text;
  if (!FormatFixedFast(buffer, value, decimals, text)) text = FormatFixedSlow(buffer, value, decimals);
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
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

int ExchangeReader::NextByte() {
  if (ended_) return -1;
  const int c = source_.Next();
  if (c < 0 || c == kCtrlZ) {
    ended_ = true;
    return -1;
  }
  return c;
}

int ExchangeReader::PeekByte() {
  if (ended_) return -1;
  const int c = source_.Peek();
  return c == kCtrlZ ? -1 : c;
}

// Consumes up to and including the next line end; a lone LF is no line end.
void ExchangeReader::SkipLineEnd() {
  for (int c = NextByte(); c >= 0; c = NextByte()) {
    if (c == kCR) {
      if (PeekByte() == kLF) NextByte();
      return;
    }
  }
}

// Reads one line as a name: false when the input ended before the line began.
bool ExchangeReader::ReadNameLine(std::string& name) {
  name.clear();
  if (PeekByte() < 0) return false;
  for (;;) {
    const int c = NextByte();
    if (c < 0) return true;
    if (c == kCR) {
      if (PeekByte() == kLF) NextByte();
      return true;
    }
    name.push_back(static_cast<char>(c));
    if (name.size() == kMaterialNameLength) {
      SkipLineEnd();
      return true;
    }
  }
}

double ExchangeReader::ReadNumber() {
  int c = PeekByte();
  while (c >= 0 && c <= ' ') {
    NextByte();
    c = PeekByte();
  }
  if (c < 0) return 0.0;  // a number missing at the end of the input reads as 0
  std::string token;
  while (c > ' ') {
    token.push_back(static_cast<char>(NextByte()));
    c = PeekByte();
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
