#pragma once
// The graphics result: 0 for success, a negative code for what went wrong, and the
// library's message for each code.

#include <string_view>

namespace dlx {

inline constexpr int kGrOk = 0;
inline constexpr int kGrNoInitGraph = -1;
inline constexpr int kGrNotDetected = -2;
inline constexpr int kGrFileNotFound = -3;
inline constexpr int kGrInvalidDriver = -4;
inline constexpr int kGrNoLoadMem = -5;
inline constexpr int kGrNoScanMem = -6;
inline constexpr int kGrNoFloodMem = -7;
inline constexpr int kGrFontNotFound = -8;
inline constexpr int kGrNoFontMem = -9;
inline constexpr int kGrInvalidMode = -10;
inline constexpr int kGrError = -11;
inline constexpr int kGrIoError = -12;
inline constexpr int kGrInvalidFont = -13;
inline constexpr int kGrInvalidFontNum = -14;
inline constexpr int kGrInvalidVersion = -18;

// A message for every code, also for codes the library never gives.
std::string_view GraphErrorMsg(int code);

}  // namespace dlx
