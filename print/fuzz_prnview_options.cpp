#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "print/prnview_options.h"

// Any command line of dlx_prnview, its arguments split at zero bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (std::size_t at = 0; at <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', at), bytes.size());
    args.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  dlx::PrnViewOptions options;
  const dlx::OptionsRead read = dlx::ReadPrnViewOptions(args, options);
  using Outcome = dlx::OptionsRead::Outcome;
  if (read.outcome == Outcome::kRefused) {
    // The culprit is one of the arguments, as given.
    bool found = false;
    for (const std::string_view arg : args) found = found || (arg.data() == read.culprit.data() && arg == read.culprit);
    if (!found) __builtin_trap();
  }
  if (read.outcome == Outcome::kRun) {
    if (options.maxPictures < 0 || !(options.page.widthInches > 0) || !(options.page.heightInches > 0) ||
        options.page.widthInches > 1000 || options.page.heightInches > 1000) {
      __builtin_trap();
    }
  }
  return 0;
}
