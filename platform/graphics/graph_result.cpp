#include "platform/graphics/graph_result.h"

#include <array>
#include <utility>

namespace dlx {

namespace {

// clang-format off
constexpr std::array<std::pair<int, std::string_view>, 16> kMessages = {{
  {kGrOk,             "No error"},
  {kGrNoInitGraph,    "Graphics not initialized (call InitGraph first)"},
  {kGrNotDetected,    "No graphics adapter found"},
  {kGrFileNotFound,   "Graphics driver file not found"},
  {kGrInvalidDriver,  "Graphics driver is not valid"},
  {kGrNoLoadMem,      "Not enough memory to load the graphics driver"},
  {kGrNoScanMem,      "Not enough memory for scan fill"},
  {kGrNoFloodMem,     "Not enough memory for flood fill"},
  {kGrFontNotFound,   "Font file not found"},
  {kGrNoFontMem,      "Not enough memory to load the font"},
  {kGrInvalidMode,    "Graphics mode not valid for the selected driver"},
  {kGrError,          "Graphics error"},
  {kGrIoError,        "Graphics input/output error"},
  {kGrInvalidFont,    "Font file is not valid"},
  {kGrInvalidFontNum, "Font number is not valid"},
  {kGrInvalidVersion, "Graphics driver or font has the wrong version"},
}};
// clang-format on

}  // namespace

std::string_view GraphErrorMsg(int code) {
  for (const auto& [value, text] : kMessages) {
    if (value == code) return text;
  }
  return "Unknown graphics error";
}

}  // namespace dlx
