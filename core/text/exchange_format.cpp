#include "core/text/exchange_format.h"

#include <bit>
#include <span>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <string>

#include "core/system/run_time_error.h"
#include "core/text/number_text.h"
#include "core/text/short_number.h"

namespace dlx {

namespace {

constexpr std::uint8_t kCR = '\r';
constexpr std::uint8_t kLF = '\n';

using short_number::kEveryByte;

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
    endOffset_ += chunk.size();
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
// `out`, the rest of the 15 cleared; nothing when the input ended before the line began.
void ExchangeReader::ReadName(std::uint8_t* out) {
#if defined(__SSE2__)
  if (end_ - position_ >= 16) {
    // A name with its line end in the next 16 bytes is found and copied, the bytes after it
    // cleared, without a branch per byte; the 16th byte copied lands on the first value,
    // which the caller writes.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(position_));
    const __m128i stops =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCR)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kLF))),
                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCtrlZ)));
    const auto at =
        static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(_mm_movemask_epi8(stops)) | 0x10000u));
    if (at <= kMaterialNameLength && IsLineEnd(position_[at])) {
      const __m128i kept = _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                          _mm_set1_epi8(static_cast<char>(at)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 1), _mm_and_si128(bytes, kept));
      out[0] = static_cast<std::uint8_t>(at);
      position_ += at;
      TakeLineEnd();
      return;
    }
  }
#endif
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
  std::memset(out + 1 + length, 0, kMaterialNameLength - length);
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

// The name and the values the file carries come first in a record.
constexpr bool CarriedValuesComeFirst() {
  for (std::size_t i = 0; i < kExchangedElements.size(); ++i) {
    if (kExchangedElements[i] != static_cast<Element>(i)) return false;
  }
  return true;
}
static_assert(CarriedValuesComeFirst());
constexpr std::size_t kCarriedBytes = MaterialName::kEncodedSize + sizeof(Real48) * kExchangedElements.size();

// The window of bytes whose tokens are found from bit masks; 8 bytes more must follow it in
// the chunk, so that the number reader can take a word at the start of any token in it.
constexpr std::ptrdiff_t kWindow = 64;

// The bytes of the window in two bit masks (bit i for byte i): those of tokens (above a
// space), and the separators that are no space or tab (line ends, Ctrl-Z, other controls),
// which the general path takes.
struct WindowBytes {
  std::uint64_t tokens = 0;
  std::uint64_t stops = 0;
};

#if defined(__SSE2__)
// Sixteen bytes compared at once: every x86-64 processor has SSE2.
WindowBytes ClassifyWindow(const std::uint8_t* p) {
  const __m128i aboveSpace = _mm_set1_epi8(0x21);
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i tab = _mm_set1_epi8('\t');
  WindowBytes bytes;
  for (std::ptrdiff_t i = 0; i < kWindow / 16; ++i) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const __m128i token = _mm_cmpeq_epi8(_mm_max_epu8(x, aboveSpace), x);  // unsigned x >= 0x21
    const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(x, space), _mm_cmpeq_epi8(x, tab));
    const auto tokenBits = static_cast<std::uint32_t>(_mm_movemask_epi8(token));
    const auto otherBits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(token, blank))) ^ 0xFFFFu;
    bytes.tokens |= std::uint64_t{tokenBits} << (16 * i);
    bytes.stops |= std::uint64_t{otherBits} << (16 * i);
  }
  return bytes;
}
#else
// The top bit of every byte of `word` below `limit` (at most 0x80), exact for every byte.
std::uint64_t BytesBelow(std::uint64_t word, std::uint64_t limit) {
  return ~(((word & (0x7F * kEveryByte)) + ((0x80 - limit) * kEveryByte)) | word) & (0x80 * kEveryByte);
}

// The top bits of the eight bytes of a word as eight bits, the first byte's lowest.
std::uint64_t GatherTopBits(std::uint64_t flags) { return ((flags >> 7) * 0x0102040810204080) >> 56; }

// A word at a time where there is no SSE2 (little-endian only, as the caller).
WindowBytes ClassifyWindow(const std::uint8_t* p) {
  WindowBytes bytes;
  for (std::ptrdiff_t i = 0; i < kWindow / 8; ++i) {
    const std::uint64_t word = Load8(p + 8 * i);
    const std::uint64_t separators = BytesBelow(word, 0x21);
    const std::uint64_t blanks = BytesBelow(word ^ (' ' * kEveryByte), 1) | BytesBelow(word ^ ('\t' * kEveryByte), 1);
    bytes.tokens |= GatherTopBits(~separators & (0x80 * kEveryByte)) << (8 * i);
    bytes.stops |= GatherTopBits(separators & ~blanks) << (8 * i);
  }
  return bytes;
}
#endif

// A token of a value line: its offset from the line's start and its length.
struct TokenPlace {
  std::ptrdiff_t offset;
  std::size_t length;
};

// Adds to `places` the tokens of the 64 bytes at `offset` from `line` that end among them,
// up to a line end or another stop; returns the offset after the last one added.
std::ptrdiff_t FindTokens(const std::uint8_t* line, std::ptrdiff_t offset, std::span<TokenPlace> places,
                          std::size_t& count) {
  const WindowBytes bytes = ClassifyWindow(line + offset);
  const std::uint64_t beforeStop = bytes.stops == 0 ? ~std::uint64_t{0} : (bytes.stops & -bytes.stops) - 1;
  std::uint64_t starts = bytes.tokens & ~(bytes.tokens << 1) & beforeStop;
  std::uint64_t ends = ~bytes.tokens & (bytes.tokens << 1);  // the first byte after each token
  std::ptrdiff_t after = offset;
  // Starts and ends alternate: the n-th end closes the n-th token, unless it runs to the end.
  while (count < places.size() && starts != 0 && ends != 0) {
    const std::ptrdiff_t start = offset + std::countr_zero(starts);
    after = offset + std::countr_zero(ends);
    places[count++] = {start, static_cast<std::size_t>(after - start)};
    starts &= starts - 1;
    ends &= ends - 1;
  }
  return after;
}

// The value line as the tools write it: seven fields of nine columns and one of eleven, each
// a number of up to eight characters right-aligned after a blank, then the line end.
constexpr std::array<std::ptrdiff_t, 8> kFieldEnds = {9, 18, 27, 36, 45, 54, 63, 74};
constexpr std::ptrdiff_t kToolLineLength = 74;

// The tokens of a line in the layout the tools write (kToolLineLength + 8 bytes readable),
// found at their places without a look at the bytes between them; false for any other line.
// Every token is the last non-blank bytes of its field after a blank, so a line taken here has
// the tokens that FindTokens would find, or one with a blank inside, which the number reader
// refuses.
bool FindToolLineTokens(const std::uint8_t* line, std::span<TokenPlace, 8> places) {
  if (!IsLineEnd(line[kToolLineLength]) || line[kFieldEnds[6]] != ' ' || line[kFieldEnds[6] + 1] != ' ') return false;
  bool fits = true;
  for (std::size_t i = 0; i < kFieldEnds.size(); ++i) {
    const std::uint8_t* const last8 = line + kFieldEnds[i] - 8;
    const int blanks = std::countr_zero(Load8(last8) ^ (' ' * kEveryByte)) / 8;  // 8 for none
    fits &= last8[-1] == ' ';
    places[i] = {kFieldEnds[i] - 8 + blanks, static_cast<std::size_t>(8 - blanks)};
  }
  return fits;
}

}  // namespace

// The inner loop of ReadNumber for the common case: the tokens of the value line, up to a
// line end or another stop, are found at the places the tools write them, or else from bit
// masks of the bytes, a window of 64 at a time, instead of byte by byte; then they are read by
// the number reader's short path. Finding, reading and storing are three loops, so that the
// tokens are worked on side by side and none waits for the one before. Returns how many
// values it stored, from the first on; ReadNumber reads the rest (after a line end or at the
// chunk's end), or the whole line when one of the tokens is not for the short path.
std::size_t ExchangeReader::ReadValueLine(std::uint8_t* values) {
  constexpr std::ptrdiff_t kWindows = 2;  // a line of the tools (74 bytes) takes two
  if (std::endian::native != std::endian::little || end_ - position_ < kWindows * kWindow + 8) return 0;
  std::array<TokenPlace, kExchangedElements.size()> places;
  std::size_t count = places.size();
  std::ptrdiff_t after = kToolLineLength;
  if (!FindToolLineTokens(position_, places)) {
    count = 0;
    after = 0;
    for (std::ptrdiff_t window = 0; window < kWindows && count < places.size(); ++window) {
      after = FindTokens(position_, after, places, count);
    }
  }
  std::array<double, kExchangedElements.size()> numbers;
  bool all = true;
  for (std::size_t i = 0; i < count; ++i) {
    all &= short_number::Read(Load8(position_ + places[i].offset), places[i].length, numbers[i]);
  }
  if (!all) return 0;
  for (std::size_t i = 0; i < count; ++i) {
    Real48::StoreDouble(numbers[i], values + sizeof(Real48) * i);
  }
  position_ += after;
  return count;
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
  // The values the file does not carry are zero; every one it carries is stored below.
  std::memset(out.data() + kCarriedBytes, 0, out.size() - kCarriedBytes);
  record_ = out.data();
  std::uint8_t* const values = out.data() + MaterialName::kEncodedSize;
  std::size_t count = ReadValueLine(values);
  for (; count < kExchangedElements.size(); ++count) Real48::StoreDouble(ReadNumber(), values + sizeof(Real48) * count);
  SkipRestOfLine();
  return true;
}

std::optional<MaterialRecord> ExchangeReader::Next() {
  RecordBytes bytes;
  if (!Next(bytes)) return std::nullopt;
  return MaterialRecord::Decode(bytes);
}

}  // namespace dlx
