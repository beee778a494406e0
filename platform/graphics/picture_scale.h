#pragma once
// The framebuffer brought to the size it is shown at on a terminal.

#include "platform/graphics/framebuffer.h"

namespace dlx {

// Colour numbers 0 to 15. Nearest pixel where the picture grows. Where it shrinks, a target pixel takes the most
// frequent colour other than 0 (the background) among the pixels it covers, so a line one
// pixel wide survives any reduction; ties go to the higher colour number.
Framebuffer ScalePicture(const Framebuffer& source, int widthPx, int heightPx);

}  // namespace dlx
