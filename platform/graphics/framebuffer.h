#pragma once
// The pixels of the graphics screen, one colour number per pixel, row after row from the top
// left; what the terminal shows, the printer reads and tests look at.

#include <cstdint>
#include <span>
#include <vector>

namespace dlx {

struct ScreenRgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const ScreenRgb&, const ScreenRgb&) = default;
};

// Both corners inclusive.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool Empty() const { return right < left || bottom < top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int widthPx, int heightPx);

  int WidthPx() const { return widthPx_; }
  int HeightPx() const { return heightPx_; }
  PixelRect Bounds() const { return {0, 0, widthPx_ - 1, heightPx_ - 1}; }

  // 0 outside the screen.
  std::uint8_t At(int x, int y) const;
  // Ignored outside the screen.
  void Set(int x, int y, std::uint8_t colour);
  // `area` must lie on the screen.
  void Fill(const PixelRect& area, std::uint8_t colour);
  std::span<const std::uint8_t> Row(int y) const;
  std::span<std::uint8_t> MutableRow(int y);
  std::span<const std::uint8_t> Pixels() const { return pixels_; }

 private:
  int widthPx_ = 0;
  int heightPx_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace dlx
