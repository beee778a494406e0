#pragma once
// The annotated ASCII exchange file of the database tools: five remark lines, then per
// material a name line and a line of the eight values C, Si, Mn, Cr, Ni, Mo, Nb (9 columns,
// 2 decimals) and N in ppm (11 columns, 1 decimal), right-aligned; a value that fills its
// field or is wider is written whole after one blank. Cu and Spare are not carried.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/materials/material_record.h"
#include "core/system/buffered_io.h"
#include "core/system/run_time_error.h"

namespace dlx {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr char kCtrlZ = '\x1A';

inline constexpr std::array<std::string_view, 5> kExchangeHeader = {
    "# File produced by dlx_exp",
    "# Character \"#\" in column 1 indicates a remark",
    "# Format:",
    "# Base Material Name <string max 15 character>",
    "# C Si Mn Cr Ni Mo Nb [%] and ppm N < real number >",
};

// The eight members the exchange file carries, in file order.
inline constexpr std::array<Element, 8> kExchangedElements = {Element::C,  Element::Si, Element::Mn, Element::Cr,
                                                              Element::Ni, Element::Mo, Element::Nb, Element::N};

// The most text one material can take: its name line and a value line of numbers as large
// as a Real48 holds (39 digits before the point), each after a blank.
inline constexpr std::size_t kExchangeRecordRoom = 512;

// Writes the name line and the value line of the database record `bytes`, each with its
// CR LF, at `out`, which has kExchangeRecordRoom bytes of room; returns the end of the text.
// The record is read where it lies, as a copy of it would be reloaded in pieces.
char* WriteExchangeRecord(char* out, std::span<const std::uint8_t, kMaterialRecordSize> bytes);
// The same appended to `out`.
void AppendExchangeRecord(std::string& out, const MaterialRecord& record);

// A number token longer than this is no number: a field that long is a damaged or foreign
// file, and the reader keeps no more of it (the longest value a Real48 holds, written with
// two decimals, takes 42 characters).
inline constexpr std::size_t kMaxNumberText = 255;

// The invalid numeric format (run-time error 106) of an exchange file, with where it lies.
class InvalidExchangeNumber : public RunTimeError {
 public:
  InvalidExchangeNumber(std::size_t line, std::string material, std::string text)
      : RunTimeError(RunTimeErrorCode::kInvalidNumericFormat),
        line_(line),
        material_(std::move(material)),
        text_(std::move(text)) {}
  std::size_t Line() const { return line_; }
  const std::string& Material() const { return material_; }
  // The token; kMaxNumberText + 1 characters of it when it is longer.
  const std::string& Text() const { return text_; }
  // "line 7, material "ER308L": "1,5" is not a number"
  std::string Where() const;

 private:
  std::size_t line_;
  std::string material_;
  std::string text_;
};

// Reads materials from an exchange file: remark and empty lines before a name are skipped,
// the eight numbers may be spread over lines, Ctrl-Z or the end of the bytes ends the input.
// A line ends at CR LF, CR or LF. A token that is no valid number is InvalidExchangeNumber.
class ExchangeReader {
 public:
  explicit ExchangeReader(ByteSource& source) : source_(source) {}
  // Writes the next material (Cu and Spare zero) as its database bytes at `out`; false when
  // the input has ended. The record is built where it goes, as nothing reads it back soon.
  bool Next(std::span<std::uint8_t, kMaterialRecordSize> out);
  // The same as a record, or std::nullopt at the end.
  std::optional<MaterialRecord> Next();
  // How many bytes of the input are read, and the line the next byte is on. Between two
  // materials nothing else carries over: a reader started there reads on alike.
  std::uint64_t Offset() const { return endOffset_ - static_cast<std::uint64_t>(end_ - position_); }
  std::size_t Line() const { return line_; }

 private:
  // The cursor over the input: position_ to end_ is what is left of the current chunk, and
  // every byte is read through these bounds. False once the input has ended.
  bool Available() {
    if (position_ != end_ && *position_ != kCtrlZ) return true;
    return AvailableAfterRefill();
  }
  bool AvailableAfterRefill();
  void TakeLineEnd();
  void SkipRestOfLine();
  void ReadName(std::uint8_t* out);
  std::size_t ReadValueLine(std::uint8_t* values);
  double ReadNumber();
  [[noreturn]] void RefuseNumber(std::string_view text) const;

  ByteSource& source_;
  const std::uint8_t* position_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  std::uint64_t endOffset_ = 0;  // of end_ in the input
  bool ended_ = false;
  std::size_t line_ = 1;                  // of the byte at position_
  const std::uint8_t* record_ = nullptr;  // the record being read, for the name in an error
  std::string token_;                     // a token split between chunks, at most kMaxNumberText + 1 bytes
};

}  // namespace dlx
