#include "core/text/config_file.h"

#include <array>

#include "core/materials/real48.h"
#include "core/system/run_time_error.h"
#include "core/text/number_text.h"
#include "core/text/text_lines.h"

namespace dlx {

namespace {

constexpr std::size_t kNameLength = 80;
constexpr std::array<std::string_view, 4> kPrinterNames = {"IBM Proprinter", "HP ThinkJet", "HP LaserJet",
                                                           "Canon  LBP-4 / LBP-8 III [ISO-Mode]"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-delimited token of `line` from `position` on, leading blanks skipped.
std::string_view NextToken(std::string_view line, std::size_t& position) {
  while (position < line.size() && IsBlank(line[position])) ++position;
  const std::size_t start = position;
  while (position < line.size() && !IsBlank(line[position])) ++position;
  return line.substr(start, position - start);
}

[[noreturn]] void InvalidNumber() { throw RunTimeError(RunTimeErrorCode::kInvalidNumericFormat); }

// A line that is missing or blank keeps the default; a token that is no number is error 106.
void ReadInteger(std::string_view token, int& value) {
  if (token.empty()) return;
  const auto parsed = ParseIntegerText(token);
  if (!parsed) InvalidNumber();
  value = *parsed;
}

void ReadRatio(std::string_view line, double& ratio) {
  std::size_t position = 0;
  const std::string_view token = NextToken(line, position);
  if (token.empty()) return;
  const auto parsed = ParseNumberText(token);
  if (!parsed) InvalidNumber();
  // A share outside 0 to 1 would overflow its field on the form and be saved back: the
  // default stays.
  const double held = Real48::FromDouble(*parsed).ToDouble();  // as the stored format holds it
  if (held >= 0.0 && held <= 1.0) ratio = held;
}

}  // namespace

Configuration ParseConfiguration(std::string_view bytes) {
  TextLines lines(bytes);
  return ParseConfiguration(lines);
}

Configuration ParseConfiguration(TextLines& lines) {
  Configuration config;
  std::array<std::string, 7> line{};
  for (auto& l : line) {
    const TextLines::Status status = lines.Next(l);
    if (status == TextLines::Status::kReadError) ThrowIoError(lines.Error(), IoDirection::kRead);
    if (status == TextLines::Status::kTooLong) InvalidNumber();  // no settings file of ours
    if (status != TextLines::Status::kLine) break;
  }
  std::size_t position = 0;
  ReadInteger(NextToken(line[0], position), config.printerType);
  ReadInteger(NextToken(line[0], position), config.printerResolution);
  // Values outside the printer tables would index past them when printing: they fall back
  // to the defaults, which every printer family accepts.
  if (config.printerType < 0 || config.printerType > 3) config.printerType = 0;
  const int maxResolution = config.printerType == 1 ? 2 : 3;
  if (config.printerResolution < 1 || config.printerResolution > maxResolution) config.printerResolution = 1;
  config.textFileName = std::string(line[1].substr(0, kNameLength));
  for (std::size_t i = 0; i < 3; ++i) config.jointNames[i] = std::string(line[2 + i].substr(0, kNameLength));
  ReadRatio(line[5], config.shareB);
  ReadRatio(line[6], config.dilution);
  return config;
}

std::string FormatConfiguration(const Configuration& config) {
  const std::string crlf = "\r\n";
  std::string out = std::to_string(config.printerType) + "   " + std::to_string(config.printerResolution) + "   " +
                    std::string(PrinterName(config.printerType)) + crlf;
  out += config.textFileName + crlf;
  for (const std::string& name : config.jointNames) out += name + crlf;
  out += FormatFixed(config.shareB, {.decimals = 3}) + crlf;
  out += FormatFixed(config.dilution, {.decimals = 3}) + crlf;
  return out;
}

std::string_view PrinterName(int printerType) {
  return printerType >= 0 && printerType < 4 ? kPrinterNames[static_cast<std::size_t>(printerType)] : "";
}

std::string MixRatioText(double ratio) { return FormatFixed(ratio * 100.0, {.decimals = 1}); }

}  // namespace dlx
