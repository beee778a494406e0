#pragma once
// The framebuffer as a sixel image: its sixteen display colours as the image's colour
// registers, one pixel per framebuffer pixel, square pixels.

#include <string>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/picture_file.h"

namespace dlx {

// From the DCS introducer to the string terminator; colour register n holds display colour n.
std::string EncodeSixel(const Framebuffer& fb, const DisplayPalette16& palette);

// The colour a terminal shows for `colour` in a register: registers hold whole per cent, so
// the PC's #0000AA comes out as #0000AB.
ScreenRgb SixelShownColour(ScreenRgb colour);

}  // namespace dlx
