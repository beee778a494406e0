// dlx_imp: turns an ASCII exchange file into material database records.
#include <cstdio>
#include <string_view>

#include "dlx_version.h"
#include "tools/exchange_commands.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("dlx_imp (Dilumix) %s\n", DLX_VERSION_TEXT);
    return 0;
  }
  return dlx::RunImport(argc, argv);
}
