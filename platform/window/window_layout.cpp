/*
 * Works out the picture's size and place in the window, and words the messages about
 * DILUMIX_SCALE. ParseScale reads the value, InitialScale limits it to the desktop for the first
 * window, and PlacePicture derives the area from the window size it is given. The functions keep
 * no state between calls.
 */
#include "platform/window/window_layout.h"

#include <algorithm>
#include <charconv>

namespace dlx {

PictureArea PlacePicture(int windowWidthPx, int windowHeightPx, int forcedScale) {
  // A 1920 x 1080 window holds 3 widths but only 2 heights, so the picture is 1280 x 960 at 320,
  // 60.
  const int holds = std::min(windowWidthPx / kMonitorWidthPx, windowHeightPx / kMonitorHeightPx);
  // A forced scale the window cannot hold (made smaller, or full screen on a small monitor)
  // gives way to the fit.
  const int scale = forcedScale > 0 && forcedScale <= holds ? forcedScale : holds;
  PictureArea area;
  if (scale >= 1) {
    area.widthPx = kMonitorWidthPx * scale;
    area.heightPx = kMonitorHeightPx * scale;
  } else {
    // No whole multiple fits here: a 600 x 400 window gives 533 x 399. The minimum of 1 keeps the
    // area from being empty.
    area.widthPx = std::max(1, std::min(windowWidthPx, windowHeightPx * 4 / 3));
    area.heightPx = std::max(1, area.widthPx * 3 / 4);
  }
  area.x = (windowWidthPx - area.widthPx) / 2;
  area.y = (windowHeightPx - area.heightPx) / 2;
  return area;
}

std::optional<int> ParseScale(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text, as in 2x.
  if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 16) return std::nullopt;
  return value;
}

std::string ScaleRefusal(std::string_view text) {
  if (ParseScale(text)) return {};
  return "dilumix: DILUMIX_SCALE=" + std::string(text) +
         " is no whole number from 1 to 16; the window takes the largest scale the screen holds";
}

namespace {

int ScaleThatFits(int usableWidthPx, int usableHeightPx) {
  // Room for the window's frame and title.
  const int fits = std::min(usableWidthPx / kMonitorWidthPx, (usableHeightPx - 40) / kMonitorHeightPx);
  // A desktop too small for scale 1 still gets it.
  return std::max(1, fits);
}

}  // namespace

int InitialScale(int usableWidthPx, int usableHeightPx, int forcedScale) {
  const int fits = ScaleThatFits(usableWidthPx, usableHeightPx);
  return forcedScale > 0 ? std::min(forcedScale, fits) : fits;
}

std::string ScaleDownLine(int usableWidthPx, int usableHeightPx, int forcedScale) {
  const int scale = InitialScale(usableWidthPx, usableHeightPx, forcedScale);
  // InitialScale never raises a forced scale, so a different result means that it did not fit.
  if (forcedScale <= 0 || scale == forcedScale) return {};
  return "dilumix: DILUMIX_SCALE=" + std::to_string(forcedScale) + " (" +
         std::to_string(kMonitorWidthPx * forcedScale) + " x " + std::to_string(kMonitorHeightPx * forcedScale) +
         ") does not fit the desktop (" + std::to_string(usableWidthPx) + " x " + std::to_string(usableHeightPx) +
         "); the window takes scale " + std::to_string(scale);
}

}  // namespace dlx
