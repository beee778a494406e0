#pragma once
// The emulated graphics adapter as the source of a hard copy: one call each, nothing added.

#include "platform/graphics/graphics_adapter.h"
#include "print/hard_copy_source.h"

namespace dlx {

class GraphicsHardCopySource : public HardCopySource {
 public:
  explicit GraphicsHardCopySource(GraphicsAdapter& graphics) : graphics_(graphics) {}

  int GetMaxX() const override { return graphics_.GetMaxX(); }
  int GetMaxY() const override { return graphics_.GetMaxY(); }
  int GetBkColor() const override { return graphics_.GetBkColor(); }
  int TextHeight(std::string_view text) const override { return graphics_.TextHeight(text); }
  ViewPort GetViewSettings() const override {
    const ViewSettings v = graphics_.GetViewSettings();
    return ViewPort{v.left, v.top, v.right, v.bottom, v.clip};
  }
  void SetViewPort(const ViewPort& p) override { graphics_.SetViewPort(p.left, p.top, p.right, p.bottom, p.clip); }
  int GetPixel(int x, int y) const override { return graphics_.GetPixel(x, y); }

 private:
  GraphicsAdapter& graphics_;
};

}  // namespace dlx
