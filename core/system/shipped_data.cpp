#include "core/system/shipped_data.h"

#include <filesystem>
#include <system_error>

// share/dilumix as seen from the installed bin/ and libexec/dilumix, given by the build from
// the install folders.
#ifndef DLX_DATA_FROM_BIN
#define DLX_DATA_FROM_BIN "../share/dilumix"
#endif
#ifndef DLX_DATA_FROM_HELPERS
#define DLX_DATA_FROM_HELPERS "../../share/dilumix"
#endif

namespace dlx {

namespace fs = std::filesystem;

std::string ShippedDataFolder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  for (const char* relative : {DLX_DATA_FROM_BIN, DLX_DATA_FROM_HELPERS, "../share/dilumix"}) {
    const fs::path folder = (program.parent_path() / relative).lexically_normal();
    if (fs::is_directory(folder, ec)) return folder.string();
  }
  return {};
}

}  // namespace dlx
