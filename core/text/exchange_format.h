#pragma once
// The annotated ASCII exchange file of the database tools: five remark lines, then per
// material a name line and a line of the eight values C, Si, Mn, Cr, Ni, Mo, Nb (9 columns,
// 2 decimals) and N in ppm (11 columns, 1 decimal). Cu and Spare are not carried.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/materials/material_record.h"
#include "core/system/buffered_io.h"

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
inline constexpr std::array<Element, 8> kExchangedElements = {
    Element::C, Element::Si, Element::Mn, Element::Cr, Element::Ni, Element::Mo, Element::Nb, Element::N};

// The most text one material can take: its name line and a value line of numbers as large
// as a Real48 holds (39 digits before the point).
inline constexpr std::size_t kExchangeRecordRoom = 512;

// Writes the name line and the value line of the database record `bytes`, each with its
// CR LF, at `out`, which has kExchangeRecordRoom bytes of room; returns the end of the text.
// The record is read where it lies, as a copy of it would be reloaded in pieces.
char* WriteExchangeRecord(char* out, std::span<const std::uint8_t, kMaterialRecordSize> bytes);
// The same appended to `out`.
void AppendExchangeRecord(std::string& out, const MaterialRecord& record);

// Reads materials from an exchange file: remark and empty lines before a name are skipped,
// the eight numbers may be spread over lines, Ctrl-Z or the end of the bytes ends the input.
// A token that is no valid number is the fatal run-time error 106.
class ExchangeReader {
 public:
  explicit ExchangeReader(ByteSource& source) : source_(source) {}
  // Writes the next material (Cu and Spare zero) as its database bytes at `out`; false when
  // the input has ended. The record is built where it goes, as nothing reads it back soon.
  bool Next(std::span<std::uint8_t, kMaterialRecordSize> out);
  // The same as a record, or std::nullopt at the end.
  std::optional<MaterialRecord> Next();

 private:
  // True while a byte is at position_ and the input has not ended.
  bool Available() {
    if (position_ != end_ && !ended_ && *position_ != kCtrlZ) return true;
    return AvailableAfterRefill();
  }
  bool AvailableAfterRefill();
  std::optional<std::string_view> ReadNameLine();
  bool ReadToolValueLine(std::uint8_t* values);
  std::size_t ReadValueLine(std::uint8_t* values);
  double ReadNumber();
  bool ReadShortDecimal(double& result);
  bool ReadPlainDecimal(double& result);
  double ReadAnyNumber();
  void SkipLineEnd();

  ByteSource& source_;
  const std::uint8_t* position_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  std::string token_;  // kept between numbers so that reading allocates nothing
  std::string name_;   // a name line that does not lie whole in the chunk
  bool ended_ = false;
};

}  // namespace dlx
