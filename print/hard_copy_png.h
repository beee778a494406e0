#pragma once
// A decoded hard copy as a PNG picture: black dots on white paper, with the printer's
// resolution recorded so viewers can show it at its printed size.

#include <string>

#include "print/prn_decode.h"

namespace dlx {

// Empty on success, otherwise what went wrong. One pixel a dot: a printer of two resolutions
// (IBM 120 x 72 dpi) gives a picture that viewers show squashed.
std::string WriteHardCopyPng(const std::string& path, const HardCopy& copy);

// The copy at the larger of its two resolutions in both directions, each dot repeated to
// the nearest pixel, so that one pixel is as wide as it is high; unchanged when its
// resolutions are equal or not known.
HardCopy WithSquareDots(const HardCopy& copy);

}  // namespace dlx
