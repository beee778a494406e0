// dlx_exp's command line: any arguments, on a database, exchange files, CSV, read-only files
// and a folder (see fuzz_tool_folder.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/exchange_commands.h"
#include "tools/fuzz_tool_folder.h"

namespace {

// Two materials, the second with a content the exchange file rounds.
std::string Database() {
  std::string bytes(76 * 2, '\0');
  bytes[0] = 2;
  bytes[1] = 'A';
  bytes[2] = 'B';
  bytes[76] = 1;
  bytes[77] = 'C';
  const unsigned char carbon[6] = {0x7B, 0x5C, 0x8F, 0xC2, 0xF5, 0x28};  // about 0.015
  for (int i = 0; i < 6; ++i) bytes[76 + 16 + static_cast<std::size_t>(i)] = static_cast<char>(carbon[i]);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string database = Database();
  fuzz_tool_folder::RunInFolder(data, size, "dlx_exp", database, dlx::RunExport);
  return 0;
}
