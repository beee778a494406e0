// dlx_calc's command line: any arguments give options or a usage error that says what is
// wrong, and the ratios read are fractions from 0 to 1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/calc_inputs.h"
#include "tools/calc_numbers.h"
#include "tools/calc_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Arguments are NUL-separated, as the kernel passes them.
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  const dlx::ParsedOptions parsed = dlx::ParseCalcOptions(args);
  if (!parsed.options) {
    if (parsed.error.empty()) __builtin_trap();
    return 0;
  }
  const dlx::CalcOptions& o = *parsed.options;
  if (!(o.shareB >= 0 && o.shareB <= 1 && o.dilution >= 0 && o.dilution <= 1)) __builtin_trap();
  for (const std::string& member : o.members) {
    (void)dlx::ArgumentToCp437(member);
    if (dlx::IsInlineComposition(member)) (void)dlx::ParseInlineComposition(member);
  }
  (void)dlx::PercentText(o.shareB);
  (void)dlx::PercentText(o.dilution);
  return 0;
}
