#pragma once
// The framebuffer as pictures: PNG for people to look at, PBM and PPM text for golden data,
// and rows of characters for pixel checks written into a test.

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/graphics/framebuffer.h"

namespace dlx {

using DisplayPalette16 = std::array<ScreenRgb, 16>;

// Creates the folders on the way; false when the file cannot be written.
bool WritePng(const std::string& path, const Framebuffer& fb, const DisplayPalette16& palette);
// The same PNG in memory, zlib level 0 to 9 (-1 the library's default); empty on failure.
std::string PngBytes(const Framebuffer& fb, const DisplayPalette16& palette, int compressionLevel = -1);

// A picture as WritePng writes it: each pixel its palette index, and the palette. None for
// a file that cannot be read, is no PNG, or is not one of 8-bit indices into 16 colours.
struct IndexedPicture {
  Framebuffer pixels;
  DisplayPalette16 palette{};
};
std::optional<IndexedPicture> ReadPng(const std::string& path);

// Plain (text) PBM: 1 for every pixel whose colour is not `background`.
std::string ToPbm(const Framebuffer& fb, int background = 0);
// Plain PBM back to a two-colour framebuffer (0 and 1); none for anything else.
std::optional<Framebuffer> ParsePbm(const std::string& text);
// Plain (text) PPM with the colours the screen shows.
std::string ToPpm(const Framebuffer& fb, const DisplayPalette16& palette);

// One character per pixel of `area`, a "\n" after each row; colours not in the legend show
// as their hexadecimal digit.
std::string PixelText(const Framebuffer& fb, const PixelRect& area, const std::map<int, char>& legend = {{0, '.'}});

}  // namespace dlx
