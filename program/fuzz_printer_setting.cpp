#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/working_folder.h"
#include "print/printer_out.h"

// The printer setting and the settings that choose the working folder, all outside bytes:
// DILUMIX_PRINTER, DILUMIX_HOME, XDG_DATA_HOME, HOME and the locale, split at zero bytes.
// Nothing is opened, run or made: a printer opens at its first write, and the rule alone
// makes no folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string fields[5];
  std::size_t at = 0;
  for (std::string& field : fields) {
    const std::size_t end = std::min(bytes.find('\0', at), bytes.size());
    if (at < bytes.size()) field = std::string(bytes.substr(at, end - at));
    at = end + 1;
  }
  const auto printer = dlx::OpenPrinterOut(fields[0]);
  if (!printer || printer->TestFailure() || !printer->FailureLine().empty()) __builtin_trap();

  const dlx::WorkingFolderSettings settings{fields[1], fields[2], fields[3], fields[4]};
  const dlx::WorkingFolderChoice choice = dlx::ChooseWorkingFolder(settings);
  using Source = dlx::WorkingFolderSource;
  if ((choice.source == Source::kDilumixHome) != !fields[1].empty()) __builtin_trap();
  if (choice.source == Source::kDilumixHome && choice.path != fields[1]) __builtin_trap();
  if (choice.source == Source::kPerUser && !std::string_view(choice.path).ends_with("dilumix")) __builtin_trap();
  // A relative XDG_DATA_HOME is passed over.
  if (choice.source == Source::kPerUser && !fields[2].empty() && fields[2][0] == '/' &&
      choice.path.rfind(fields[2], 0) != 0) {
    __builtin_trap();
  }
  const std::string_view text = dlx::TextFileForLocale(fields[4]);
  if (text != "ENGLISH.TXT" && text != "DEUTSCH.TXT") __builtin_trap();
  return 0;
}
