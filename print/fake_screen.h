#pragma once
// A framebuffer for hard copy tests: pixels by absolute position, a viewport that GetPixel
// counts from as the graphics library does, and a record of every read and viewport change.

#include <string_view>
#include <vector>

#include "print/hard_copy_source.h"

namespace dlx::testing_support {

class FakeScreen : public HardCopySource {
 public:
  FakeScreen(int widthPx, int heightPx, int textHeightPx = 8, int background = 0)
      : width_(widthPx),
        height_(heightPx),
        textHeight_(textHeightPx),
        background_(background),
        pixels_(static_cast<std::size_t>(widthPx * heightPx), background),
        reads_(pixels_.size(), 0),
        viewPort_{0, 0, widthPx - 1, heightPx - 1, true} {}

  void Put(int x, int y, int colour) { pixels_[Index(x, y)] = colour; }
  int At(int x, int y) const { return pixels_[Index(x, y)]; }
  // Whether the pixel should print as a dot.
  bool IsDot(int x, int y) const { return At(x, y) != background_; }
  // Colours 0 to 15 scattered so that every byte of a row depends on its own pixels.
  void FillPattern(unsigned seed) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const unsigned h =
            (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u) ^ (seed * 83492791u);
        Put(x, y, static_cast<int>((h >> 7) % 16));
      }
    }
  }
  void StartWithViewPort(const ViewPort& port) { viewPort_ = port; }

  int Reads(int x, int y) const { return reads_[Index(x, y)]; }
  const std::vector<ViewPort>& ViewPortsSet() const { return viewPortsSet_; }

  int GetMaxX() const override { return width_ - 1; }
  int GetMaxY() const override { return height_ - 1; }
  int GetBkColor() const override { return background_; }
  int TextHeight(std::string_view text) const override { return text.empty() ? 0 : textHeight_; }
  ViewPort GetViewSettings() const override { return viewPort_; }
  void SetViewPort(const ViewPort& port) override {
    viewPort_ = port;
    viewPortsSet_.push_back(port);
  }
  int GetPixel(int x, int y) const override {
    const int ax = viewPort_.left + x;
    const int ay = viewPort_.top + y;
    if (ax < 0 || ay < 0 || ax >= width_ || ay >= height_) return background_;
    ++reads_[Index(ax, ay)];
    return At(ax, ay);
  }

 private:
  std::size_t Index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)) + static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  int textHeight_;
  int background_;
  std::vector<int> pixels_;
  mutable std::vector<int> reads_;
  ViewPort viewPort_;
  std::vector<ViewPort> viewPortsSet_;
};

}  // namespace dlx::testing_support
