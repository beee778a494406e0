#pragma once
// The diagram screens of a joint as pictures, without a terminal: the program's own screens
// run on the emulated VGA adapter with scripted keys, and the framebuffer is taken each
// time a screen waits for a key.

#include <array>
#include <string>
#include <string_view>

#include "core/text/lang_text.h"
#include "core/weld/diagram_table.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/picture_file.h"

namespace dlx {

// The classic screen, its zone view, then each diagram the classic screen opens, in the order
// of DiagramKind: the pictures and their names in the files.
inline constexpr std::size_t kDiagramPictureCount = kDiagramCount + 1;
inline constexpr std::array<std::string_view, kDiagramPictureCount> kDiagramPictureNames = [] {
  std::array<std::string_view, kDiagramPictureCount> names{};
  std::size_t i = 0;
  names[i++] = FactsOf(DiagramKind::kClassic).name;
  names[i++] = "zones";
  for (const DiagramKind kind : kDiagramKinds) {
    if (kind != DiagramKind::kClassic) names[i++] = FactsOf(kind).name;
  }
  return names;
}();

struct DiagramPictures {
  std::array<Framebuffer, kDiagramPictureCount> pictures;  // in the order of kDiagramPictureNames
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
