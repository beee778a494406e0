// dlx_exp: writes a material database file as an annotated ASCII exchange file.
#include <cstdio>
#include <string_view>

#include "dlx_version.h"
#include "tools/exchange_commands.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("dlx_exp (Dilumix) %s\n", DLX_VERSION_TEXT);
    return 0;
  }
  return dlx::RunExport(argc, argv);
}
