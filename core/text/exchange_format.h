#pragma once
// The annotated ASCII exchange file of the database tools: five remark lines, then per
// material a name line and a line of the eight values C, Si, Mn, Cr, Ni, Mo, Nb (9 columns,
// 2 decimals) and N in ppm (11 columns, 1 decimal), right-aligned; a value that fills its
// field or is wider is written whole after one blank. Cu and Spare are not carried.

#include <array>
#include <cstddef>
#include <cstdint>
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
inline constexpr std::array<Element, 8> kExchangedElements = {Element::kC,  Element::kSi, Element::kMn, Element::kCr,
                                                              Element::kNi, Element::kMo, Element::kNb, Element::kN};

// Appends the name line and the value line of `record`, each with its CR LF.
void AppendExchangeRecord(std::string& out, const MaterialRecord& record);

// The members of a record whose values the exchange file does not give back as held: C to
// Nb with more than 2 decimals, N with more than 1, Cu and Spare when not zero.
using ExchangeLoss = std::array<bool, kElementCount>;
ExchangeLoss LossOf(const MaterialRecord& record);
// The decimals the file holds of a member it carries.
int ExchangedDecimals(Element e);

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
  explicit ExchangeReader(ByteSource& source) : source_(source) { token_.reserve(kMaxNumberText + 1); }
  // The next material, Cu and Spare zero; std::nullopt once the input has ended.
  std::optional<MaterialRecord> Next();

 private:
  static constexpr int kEnd = -1;
  // The byte at the cursor, or kEnd once the input has ended at its end or at a Ctrl-Z.
  int Peek() {
    if (position_ < chunk_.size() && chunk_[position_] != kCtrlZ) return chunk_[position_];
    return PeekPastChunk();
  }
  int PeekPastChunk();
  void Advance() { ++position_; }
  void TakeLineEnd();
  void SkipRestOfLine();
  MaterialName ReadNameLine();
  double ReadNumber(const MaterialName& material);

  ByteSource& source_;
  std::span<const std::uint8_t> chunk_;
  std::size_t position_ = 0;
  bool ended_ = false;
  std::size_t line_ = 1;  // of the byte at the cursor
  std::string token_;
};

}  // namespace dlx
