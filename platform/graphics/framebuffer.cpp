#include "platform/graphics/framebuffer.h"

#include <algorithm>

namespace dlx {

Framebuffer::Framebuffer(int widthPx, int heightPx)
    : widthPx_(widthPx),
      heightPx_(heightPx),
      pixels_(static_cast<std::size_t>(widthPx) * static_cast<std::size_t>(heightPx)) {}

std::uint8_t Framebuffer::At(int x, int y) const {
  if (!Bounds().Contains(x, y)) return 0;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(widthPx_) + static_cast<std::size_t>(x)];
}

void Framebuffer::Set(int x, int y, std::uint8_t colour) {
  if (!Bounds().Contains(x, y)) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(widthPx_) + static_cast<std::size_t>(x)] = colour;
}

void Framebuffer::Fill(const PixelRect& area, std::uint8_t colour) {
  for (int y = area.top; y <= area.bottom; ++y) {
    const auto start = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * widthPx_;
    std::fill(start + area.left, start + area.right + 1, colour);
  }
}

std::span<const std::uint8_t> Framebuffer::Row(int y) const {
  return std::span<const std::uint8_t>(pixels_).subspan(
      static_cast<std::size_t>(y) * static_cast<std::size_t>(widthPx_), static_cast<std::size_t>(widthPx_));
}

std::span<std::uint8_t> Framebuffer::MutableRow(int y) {
  return std::span<std::uint8_t>(pixels_).subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(widthPx_),
                                                  static_cast<std::size_t>(widthPx_));
}

}  // namespace dlx
