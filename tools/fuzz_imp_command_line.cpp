// dlx_imp's command line: any arguments, on exchange files, CSV, a database, read-only files
// and a folder (see fuzz_tool_folder.h).
#include <cstddef>
#include <cstdint>

#include "tools/exchange_commands.h"
#include "tools/fuzz_tool_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_tool_folder::RunInFolder(data, size, "dlx_imp", std::string(76 * 2, '\0'), dlx::RunImport);
  return 0;
}
