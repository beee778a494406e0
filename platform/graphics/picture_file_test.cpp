#include "platform/graphics/picture_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "testing/graphics_support.h"

namespace dlx {
namespace {

Framebuffer SmallPicture() {
  Framebuffer fb(5, 3);
  fb.Set(0, 0, 15);
  fb.Set(4, 0, 1);
  fb.Set(2, 1, 12);
  fb.Set(4, 2, 15);
  return fb;
}

TEST(PictureFile, PixelTextShowsLegendCharactersOrHexDigits) {
  EXPECT_EQ(PixelText(SmallPicture(), {0, 0, 4, 2}, {{0, '.'}, {15, '#'}}), "#...1\n..C..\n....#\n");
  EXPECT_EQ(PixelText(SmallPicture(), {3, 0, 6, 0}), ".1..\n") << "off the screen reads as colour 0";
}

TEST(PictureFile, PbmMarksEveryPixelThatIsNotTheBackgroundAndReadsBack) {
  const std::string pbm = ToPbm(SmallPicture());
  EXPECT_EQ(pbm, "P1\n5 3\n10001\n00100\n00001\n");
  const auto back = ParsePbm(pbm);
  ASSERT_TRUE(back);
  EXPECT_EQ(PixelText(*back, back->Bounds()), "1...1\n..1..\n....1\n");
  EXPECT_EQ(ToPbm(SmallPicture(), 15), "P1\n5 3\n01111\n11111\n11110\n");
  for (const char* bad : {"", "P2\n1 1\n0\n", "P1\n2 1\n0\n", "P1\n1 1\n2\n", "P1\n0 5\n"}) {
    EXPECT_FALSE(ParsePbm(bad)) << bad;
  }
}

TEST(PictureFile, PpmCarriesTheColoursTheScreenShows) {
  DisplayPalette16 palette{};
  palette[15] = {255, 255, 255};
  palette[1] = {0, 0, 170};
  Framebuffer fb(2, 1);
  fb.Set(0, 0, 15);
  fb.Set(1, 0, 1);
  EXPECT_EQ(ToPpm(fb, palette), "P3\n2 1\n255\n255 255 255  0 0 170\n");
}

TEST(PictureFile, PngHoldsThePixelsAsPaletteIndices) {
  GraphicsAdapter gfx;
  StartGraphics(gfx, kCgaDriver, 1);
  gfx.SetPalette(0, 1);
  gfx.PutPixel(319, 199, 3);
  gfx.PutPixel(0, 0, 2);
  const std::string path = PicturePath("png_round_trip.png");
  ASSERT_TRUE(WritePng(path, gfx.Screen(), gfx.DisplayPalette()));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 200u);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 3;
    return ScreenRgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  EXPECT_EQ(at(5, 5), (ScreenRgb{0, 0, 0xAA}));            // background entry set to blue
  EXPECT_EQ(at(0, 0), (ScreenRgb{0xFF, 0x55, 0xFF}));      // palette 1, colour 2: light magenta
  EXPECT_EQ(at(319, 199), (ScreenRgb{0xFF, 0xFF, 0xFF}));  // colour 3: white
}

TEST(PictureFile, ReadPngGivesBackThePaletteIndicesAndThePalette) {
  DisplayPalette16 palette{};
  palette[1] = {0, 0, 170};
  palette[12] = {255, 85, 85};
  palette[15] = {255, 255, 255};
  const std::string path = PicturePath("read_back.png");
  ASSERT_TRUE(WritePng(path, SmallPicture(), palette));
  const std::optional<IndexedPicture> back = ReadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(PixelText(back->pixels, back->pixels.Bounds()), "F...1\n..C..\n....F\n");
  EXPECT_EQ(back->palette, palette);
}

// Writes a PNG of another kind than WritePng's with libpng's simplified interface.
std::string OtherPng(const std::string& name, png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 4;
  image.height = 2;
  image.format = format;
  const std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image), 0x80);
  std::string path = PicturePath(name);
  EXPECT_NE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr), 0) << name;
  return path;
}

TEST(PictureFile, ReadPngRefusesWhatIsNoPictureOfPaletteIndices) {
  const std::string good = PicturePath("truncated_source.png");
  ASSERT_TRUE(WritePng(good, SmallPicture(), DisplayPalette16{}));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const std::string truncated = PicturePath("truncated.png");
  std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  const std::string text = PicturePath("not_a.png");
  std::ofstream(text) << "P1\n1 1\n0\n";
  for (const std::string& path : {OtherPng("rgb.png", PNG_FORMAT_RGB), OtherPng("gray.png", PNG_FORMAT_GRAY), truncated,
                                  text, PicturePath("missing.png")}) {
    EXPECT_FALSE(ReadPng(path)) << path;
  }
}

TEST(PictureFile, WritingIntoAFolderThatCannotExistFails) {
  EXPECT_FALSE(WritePng("/proc/no-such-folder/x.png", SmallPicture(), DisplayPalette16{}));
  EXPECT_FALSE(WritePng(PicturePath("empty.png"), Framebuffer(), DisplayPalette16{}));
}

}  // namespace
}  // namespace dlx
