#include "program/diagram_pictures.h"

#include <fstream>
#include <vector>

#include "platform/graphics/picture_scale.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/scripted_pc.h"
#include "program/graphics_startup.h"
#include "screens/diagrams/diagram_drawings.h"
#include "screens/diagrams/diagram_screens.h"

namespace dlx {

namespace {

void Queue(ScriptedPc& pc, PcKey key) {
  if (key.kind == PcKey::Kind::kExtended) {
    pc.QueueExtended(key.code);
  } else {
    pc.QueueKeys(std::string(1, static_cast<char>(key.code)));
  }
}

}  // namespace

DiagramPictures DrawDiagramPictures(const LangText& text, const WeldSetup& setup, const WeldResult& result) {
  ScriptedPc pc;
  bool exitCleanup = false;
  GraphicsStartup graphics(pc, exitCleanup);
  graphics.Prepare("VGA");
  graphics.SetGraphBackPalette(1);  // as the splash screen leaves it on a colour adapter
  // Classic, F1 the zone view, Esc back; then each diagram's key and Esc back; Esc.
  pc.QueueExtended(scan::kF1);
  pc.QueueKeys("\x1b");
  for (const DiagramDrawing& drawing : kDrawings.items) {
    if (!drawing.key) continue;
    Queue(pc, *drawing.key);
    pc.QueueKeys("\x1b");
  }
  pc.QueueKeys("\x1b");
  std::vector<Framebuffer> shown;
  DisplayPalette16 palette{};
  pc.SetGraphicsWaitHook([&](const GraphicsAdapter& adapter) {
    shown.push_back(adapter.Screen());
    palette = adapter.DisplayPalette();
  });
  ClassicScreen(pc, graphics, text, setup, result, HardCopyAction{});
  graphics.CloseGraphics();
  DiagramPictures out;
  // The classic and the zone view, then each diagram with the classic diagram again before it.
  const auto shownAt = [](std::size_t picture) { return picture < 2 ? picture : 2 * picture - 1; };
  if (shown.size() <= shownAt(out.pictures.size() - 1)) return out;
  for (std::size_t i = 0; i < out.pictures.size(); ++i) out.pictures[i] = shown[shownAt(i)];
  out.palette = palette;
  return out;
}

std::string WriteDiagramPictures(const DiagramPictures& pictures, const std::string& prefix, int scale) {
  for (std::size_t i = 0; i < pictures.pictures.size(); ++i) {
    const Framebuffer& fb = pictures.pictures[i];
    std::string path = prefix + "-" + std::string(kDiagramPictureNames[i]) + ".png";
    const Framebuffer scaled = scale == 1 ? fb : ScalePicture(fb, fb.WidthPx() * scale, fb.HeightPx() * scale);
    const std::string bytes = PngBytes(scaled, pictures.palette, kDiagramPngLevel);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (bytes.empty() || !file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush()) {
      return path;
    }
  }
  return {};
}

}  // namespace dlx
