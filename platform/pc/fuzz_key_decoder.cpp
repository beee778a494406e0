#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/key_decoder.h"
#include "platform/pc/pc_keys.h"

// Terminal input is outside input: any bytes, cut by the escape delay anywhere.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t timeoutEvery = static_cast<std::uint8_t>(data[0] % 8 + 1);
  dlx::KeyDecoder decoder({{"\x1B[M~", dlx::PcKey::Extended(dlx::scan::kF1)}});
  std::vector<dlx::PcKey> keys;
  bool sawCtrlC = false;
  for (std::size_t i = 1; i < size; ++i) {
    decoder.Add(data[i], keys);
    sawCtrlC = sawCtrlC || data[i] == 0x03;
    if (i % timeoutEvery == 0) decoder.Timeout(keys);
  }
  decoder.Flush(keys);
  if (decoder.Pending()) __builtin_trap();
  // Answers are whole sequences: begun by ESC, never more bytes than came.
  const std::string reports = decoder.TakeReports();
  if (reports.size() >= size || (!reports.empty() && reports[0] != '\x1B')) __builtin_trap();
  if (keys.size() > size) __builtin_trap();  // never more keys than bytes
  for (const dlx::PcKey& k : keys) {
    if (k.kind == dlx::PcKey::Kind::kBreak && !sawCtrlC) __builtin_trap();
  }
  return 0;
}
