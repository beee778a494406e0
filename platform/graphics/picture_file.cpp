#include "platform/graphics/picture_file.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

namespace dlx {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp; everything it may jump over is plain data. Writes to
// `file`, or appends to `bytes` when there is no file.
bool EncodePng(std::FILE* file, std::string* bytes, const Framebuffer& fb, const DisplayPalette16& palette,
               int compressionLevel) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  if (file != nullptr) {
    png_init_io(png, file);
  } else {
    png_set_write_fn(png, bytes, AppendToString, NoFlush);
  }
  if (compressionLevel >= 0) png_set_compression_level(png, compressionLevel);
  png_set_IHDR(png, info, static_cast<png_uint_32>(fb.WidthPx()), static_cast<png_uint_32>(fb.HeightPx()), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (std::size_t i = 0; i < 16; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(fb.WidthPx()));
  for (int y = 0; y < fb.HeightPx(); ++y) {
    const auto pixels = fb.Row(y);
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = static_cast<png_byte>(pixels[x] & 15);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The palette indices of an 8-bit palette PNG of at most 16 colours, which is what
// EncodePng writes; false for any other PNG. Everything libpng may jump over is plain data
// or owned by the caller.
bool DecodeIndexedPng(std::FILE* file, std::vector<png_byte>& pixels, png_uint_32& width, png_uint_32& height,
                      DisplayPalette16& palette) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8 &&
                       png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                       png_get_PLTE(png, info, &colours, &count) != 0 && count <= 16;
  if (!indexed || width == 0 || height == 0 || width > 4096 || height > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    palette[static_cast<std::size_t>(i)] = {colours[i].red, colours[i].green, colours[i].blue};
  }
  pixels.resize(static_cast<std::size_t>(width) * height);
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(png, pixels.data() + static_cast<std::size_t>(y) * width, nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::optional<IndexedPicture> ReadPng(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  std::vector<png_byte> pixels;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  IndexedPicture picture;
  if (!DecodeIndexedPng(file.get(), pixels, width, height, picture.palette)) return std::nullopt;
  picture.pixels = Framebuffer(static_cast<int>(width), static_cast<int>(height));
  for (int y = 0; y < picture.pixels.HeightPx(); ++y) {
    const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width);
    std::copy(from, from + static_cast<std::ptrdiff_t>(width), picture.pixels.MutableRow(y).begin());
  }
  return picture;
}

bool WritePng(const std::string& path, const Framebuffer& fb, const DisplayPalette16& palette) {
  if (fb.WidthPx() <= 0 || fb.HeightPx() <= 0) return false;
  std::error_code ignored;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  if (!EncodePng(file.get(), nullptr, fb, palette, -1)) return false;
  return std::fflush(file.get()) == 0;
}

std::string PngBytes(const Framebuffer& fb, const DisplayPalette16& palette, int compressionLevel) {
  std::string bytes;
  if (fb.WidthPx() <= 0 || fb.HeightPx() <= 0) return bytes;
  if (!EncodePng(nullptr, &bytes, fb, palette, compressionLevel)) bytes.clear();
  return bytes;
}

std::string ToPbm(const Framebuffer& fb, int background) {
  std::string out = "P1\n" + std::to_string(fb.WidthPx()) + " " + std::to_string(fb.HeightPx()) + "\n";
  for (int y = 0; y < fb.HeightPx(); ++y) {
    for (const std::uint8_t p : fb.Row(y)) out += p != background ? '1' : '0';
    out += '\n';
  }
  return out;
}

std::optional<Framebuffer> ParsePbm(const std::string& text) {
  std::istringstream in(text);
  std::string magic;
  int width = 0;
  int height = 0;
  if (!(in >> magic >> width >> height) || magic != "P1" || width <= 0 || height <= 0 || width > 4096 ||
      height > 4096) {
    return std::nullopt;
  }
  Framebuffer fb(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      char c = 0;
      if (!(in >> c) || (c != '0' && c != '1')) return std::nullopt;
      fb.Set(x, y, static_cast<std::uint8_t>(c - '0'));
    }
  }
  return fb;
}

std::string ToPpm(const Framebuffer& fb, const DisplayPalette16& palette) {
  std::ostringstream out;
  out << "P3\n" << fb.WidthPx() << ' ' << fb.HeightPx() << "\n255\n";
  for (int y = 0; y < fb.HeightPx(); ++y) {
    const char* sep = "";
    for (const std::uint8_t p : fb.Row(y)) {
      const ScreenRgb& c = palette[p & 15];
      out << sep << int{c.r} << ' ' << int{c.g} << ' ' << int{c.b};
      sep = "  ";
    }
    out << '\n';
  }
  return out.str();
}

std::string PixelText(const Framebuffer& fb, const PixelRect& area, const std::map<int, char>& legend) {
  std::string out;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const int colour = fb.At(x, y);
      const auto it = legend.find(colour);
      out += it != legend.end() ? it->second : "0123456789ABCDEF"[colour & 15];
    }
    out += '\n';
  }
  return out;
}

}  // namespace dlx
