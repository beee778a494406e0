#pragma once
// The graphics adapters the program knows, by the driver numbers it was written for, and
// the modes of each with their true sizes and colour counts.

#include <optional>
#include <span>
#include <string_view>

namespace dlx {

inline constexpr int kDetectDriver = 0;
inline constexpr int kCgaDriver = 1;
inline constexpr int kMcgaDriver = 2;
inline constexpr int kEgaDriver = 3;
inline constexpr int kEga64Driver = 4;
inline constexpr int kEgaMonoDriver = 5;
inline constexpr int kIbm8514Driver = 6;  // known by number, but no driver of ours serves it
inline constexpr int kHercMonoDriver = 7;
inline constexpr int kAtt400Driver = 8;
inline constexpr int kVgaDriver = 9;
inline constexpr int kPc3270Driver = 10;

// How a mode turns palette entries into colours on the screen.
enum class PaletteKind {
  kEga,   // entries hold 6-bit EGA colours rgbRGB, all settable
  kCga4,  // entry 0 the background (a PC colour 0 to 15); entries 1 to 3 fixed by the mode
  kPc2,   // two entries, each a PC colour 0 to 15
  kMono,  // two entries; 0 is dark, anything else lit
};

struct GraphicsMode {
  int driver = 0;
  int mode = 0;
  int widthPx = 0;
  int heightPx = 0;
  int colours = 0;
  PaletteKind palette = PaletteKind::kEga;
  int cgaPalette = 0;  // kCga4 only: which of the four fixed colour sets
  std::string_view name;
};

struct ModeRange {
  int lowest = -1;
  int highest = -1;
};

std::span<const GraphicsMode> AllGraphicsModes();
std::optional<GraphicsMode> FindGraphicsMode(int driver, int mode);
// None for a driver number we have no modes for.
std::optional<ModeRange> ModeRangeOf(int driver);

}  // namespace dlx
