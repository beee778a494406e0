#pragma once
// Numbers as the screens and the report write them: fixed point, rounded half away from
// zero, right-aligned in a width and written whole when wider.

#include <string>

namespace dlx {

std::string FormatFixed(double value, int decimals);
std::string FormatFixed(double value, int width, int decimals);

}  // namespace dlx
