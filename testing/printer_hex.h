#pragma once
// Printer bytes as readable hex for golden data: "1B 2A 72 42".

#include <cstdint>
#include <string>
#include <string_view>

namespace dlx::testing_support {

inline std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (!out.empty()) out.push_back(' ');
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

// "00 00 ... 00", `count` times, for the blank runs of golden rows.
inline std::string Zeros(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += i == 0 ? "00" : " 00";
  return out;
}

// Joins hex pieces, any of them empty.
inline std::string Join(std::initializer_list<std::string> pieces) {
  std::string out;
  for (const std::string& p : pieces) {
    if (p.empty()) continue;
    if (!out.empty()) out.push_back(' ');
    out += p;
  }
  return out;
}

}  // namespace dlx::testing_support
