#include "core/text/exchange_format.h"

#include <algorithm>
#include <string>

#include "core/text/number_text.h"

namespace dlx {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

bool IsLineEnd(int c) { return c == kCR || c == kLF; }

constexpr Fixed kContentField{.width = 9, .decimals = 2};
constexpr Fixed kNitrogenField{.width = 11, .decimals = 1};

Fixed FieldOf(Element e) { return e == Element::kN ? kNitrogenField : kContentField; }

// A value that fills its field or is wider would run into the one before it, and the line
// would no longer import: it is written whole after one blank instead.
void AppendValue(std::string& out, double value, Fixed field) {
  const std::size_t start = out.size();
  AppendFixed(out, value, field);
  if (out[start] != ' ') out.insert(start, 1, ' ');
}

}  // namespace

void AppendExchangeRecord(std::string& out, const MaterialRecord& record) {
  out += record.name.View();
  out += kLineEnd;
  for (const Element e : kExchangedElements) {
    AppendValue(out, record.composition.Get(e), FieldOf(e));
  }
  out += kLineEnd;
}

int ExchangedDecimals(Element e) { return FieldOf(e).decimals; }

ExchangeLoss LossOf(const MaterialRecord& record) {
  ExchangeLoss loss{};
  for (std::size_t i = 0; i < kElementCount; ++i) {
    const auto e = static_cast<Element>(i);
    const double held = record.composition.Get(e);
    if (std::find(kExchangedElements.begin(), kExchangedElements.end(), e) == kExchangedElements.end()) {
      loss[i] = held != 0;
      continue;
    }
    loss[i] = Real48::FromDouble(FixedValue(held, FieldOf(e).decimals)).ToDouble() != held;
  }
  return loss;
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

int ExchangeReader::PeekPastChunk() {
  if (!ended_ && position_ == chunk_.size()) {
    chunk_ = source_.NextChunk();
    position_ = 0;
    ended_ = chunk_.empty();
  }
  if (ended_ || chunk_[position_] == kCtrlZ) {
    ended_ = true;  // nothing after a Ctrl-Z is read
    return kEnd;
  }
  return chunk_[position_];
}

// At a CR or LF: takes one line end, CR LF being one.
void ExchangeReader::TakeLineEnd() {
  ++line_;
  const bool cr = Peek() == kCR;
  Advance();
  if (cr && Peek() == kLF) Advance();
}

void ExchangeReader::SkipRestOfLine() {
  for (int c = Peek(); c != kEnd; c = Peek()) {
    if (IsLineEnd(c)) {
      TakeLineEnd();
      return;
    }
    Advance();
  }
}

// A name is the first 15 characters of its line; the rest of a longer line is skipped.
MaterialName ExchangeReader::ReadNameLine() {
  std::array<char, kMaterialNameLength> name;
  std::size_t length = 0;
  for (int c = Peek(); c != kEnd; c = Peek()) {
    if (IsLineEnd(c)) {
      TakeLineEnd();
      break;
    }
    if (length == name.size()) {
      SkipRestOfLine();
      break;
    }
    name[length++] = static_cast<char>(c);
    Advance();
  }
  return MaterialName(std::string_view(name.data(), length));
}

// Before a number every byte up to a space is skipped, line ends included; the number is the
// run of bytes above a space after them. A number missing at the end of the input reads as 0.
double ExchangeReader::ReadNumber(const MaterialName& material) {
  int c = Peek();
  while (c != kEnd && c <= ' ') {
    if (IsLineEnd(c)) {
      TakeLineEnd();
    } else {
      Advance();
    }
    c = Peek();
  }
  if (c == kEnd) return 0.0;
  token_.clear();
  while (c > ' ' && token_.size() <= kMaxNumberText) {
    token_.push_back(static_cast<char>(c));
    Advance();
    c = Peek();
  }
  double value = 0.0;
  if (token_.size() > kMaxNumberText || !ReadNumberText(token_, value)) {
    throw InvalidExchangeNumber(line_, material.Str(), token_);
  }
  return value;
}

std::optional<MaterialRecord> ExchangeReader::Next() {
  MaterialRecord record;
  do {
    if (Peek() == kEnd) return std::nullopt;
    record.name = ReadNameLine();
  } while (record.name.Length() == 0 || record.name.View().front() == '#');
  for (const Element e : kExchangedElements) record.composition.Set(e, ReadNumber(record.name));
  SkipRestOfLine();
  return record;
}

}  // namespace dlx
