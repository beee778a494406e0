#pragma once
// The graphics adapter as a hard copy sees it: the few graphics library calls the drivers
// make. The adapter plugs in through a thin class; tests use a fake framebuffer.

#include <string_view>

namespace dlx {

// In screen coordinates, both corners included.
struct ViewPort {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool clip = true;
  bool operator==(const ViewPort&) const = default;
};

class HardCopySource {
 public:
  virtual ~HardCopySource() = default;
  virtual int GetMaxX() const = 0;
  virtual int GetMaxY() const = 0;
  virtual int GetBkColor() const = 0;
  // Height in pixels of `text` in the current text style.
  virtual int TextHeight(std::string_view text) const = 0;
  virtual ViewPort GetViewSettings() const = 0;
  virtual void SetViewPort(const ViewPort& port) = 0;
  // The colour at (x, y), counted from the viewport's top left corner.
  virtual int GetPixel(int x, int y) const = 0;
};

}  // namespace dlx
