#pragma once
// The diagram screens of a joint as pictures, without a terminal: the program's own screens
// run on the emulated VGA adapter with scripted keys, and the framebuffer is taken each
// time a screen waits for a key.

#include <array>
#include <string>

#include "core/text/lang_text.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/picture_file.h"

namespace dlx {

struct DiagramPictures {
  static constexpr std::array<const char*, 4> kNames = {"classic", "zones", "delong", "wrc"};
  std::array<Framebuffer, 4> pictures;  // in the order of kNames
  DisplayPalette16 palette{};
};

// `result` is the evaluation of `setup`. Empty pictures when the screens did not show all
// four (a graphics error).
DiagramPictures DrawDiagramPictures(const LangText& text, const WeldSetup& setup, const WeldResult& result);

// zlib's fastest level: less than half the time of its default, and files as small, as the
// pictures are mostly flat colour.
inline constexpr int kDiagramPngLevel = 1;

// PREFIX-classic.png ... each `scale` times enlarged; empty on success, else the file that
// could not be written.
std::string WriteDiagramPictures(const DiagramPictures& pictures, const std::string& prefix, int scale);

}  // namespace dlx
