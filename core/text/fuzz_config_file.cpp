/*
 * Feeds any bytes to the configuration parser and traps unless it gives a printer type of 0 to 3,
 * a resolution of 1 to 3 and a text file name of at most 80 characters, or stops with run-time
 * error 106.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/system/run_time_error.h"
#include "core/text/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const dlx::Configuration c = dlx::ParseConfiguration({reinterpret_cast<const char*>(data), size});
    if (c.printerType < 0 || c.printerType > 3 || c.printerResolution < 1 || c.printerResolution > 3) __builtin_trap();
    if (c.textFileName.size() > 80) __builtin_trap();
    (void)dlx::FormatConfiguration(c);
  } catch (const dlx::RunTimeError& e) {
    if (e.Code() != 106) __builtin_trap();
  }
  return 0;
}
