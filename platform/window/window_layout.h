#pragma once
// Where the PC's picture stands in the window: every mode fills the same area of the
// monitor's 4:3 shape, a whole-number multiple of 640 x 480 when the window holds one (or
// the multiple DILUMIX_SCALE names, while the window holds it), else the largest 4:3 area
// that fits; centred, the rest black.

#include <optional>
#include <string>
#include <string_view>

namespace dlx {

inline constexpr int kMonitorWidthPx = 640;
inline constexpr int kMonitorHeightPx = 480;

struct PictureArea {
  int x = 0;
  int y = 0;
  int widthPx = 0;
  int heightPx = 0;
  friend bool operator==(const PictureArea&, const PictureArea&) = default;
};

// `forcedScale` 0: chosen from the window.
PictureArea PlacePicture(int windowWidthPx, int windowHeightPx, int forcedScale);

// DILUMIX_SCALE: a whole number from 1 to 16; none for anything else.
std::optional<int> ParseScale(std::string_view text);
// The line that says a DILUMIX_SCALE of `text` is not taken; empty when it is.
std::string ScaleRefusal(std::string_view text);

// The window's first size: the largest multiple that fits the desktop's usable area, at
// least 1; the forced scale where it fits too, a window larger than the desktop putting its
// title and key help off the screen.
int InitialScale(int usableWidthPx, int usableHeightPx, int forcedScale);
// The line that says a forced scale does not fit the desktop and which one the window takes;
// empty when it fits.
std::string ScaleDownLine(int usableWidthPx, int usableHeightPx, int forcedScale);

}  // namespace dlx
