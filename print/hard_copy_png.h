#pragma once
// A decoded hard copy as a PNG picture: black dots on white paper, one pixel a dot, with the
// printer's resolution recorded so viewers can show it at its printed size.

#include <string>

#include "print/prn_decode.h"

namespace dlx {

// Empty on success, otherwise what went wrong.
std::string WriteHardCopyPng(const std::string& path, const HardCopy& copy);

}  // namespace dlx
