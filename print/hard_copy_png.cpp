#include "print/hard_copy_png.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace dlx {
namespace {

struct PngTarget {
  std::FILE* file = nullptr;
  char message[200] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* target = static_cast<PngTarget*>(png_get_error_ptr(png));
  std::snprintf(target->message, sizeof target->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

png_uint_32 DotsPerMetre(int dotsPerInch) { return static_cast<png_uint_32>(std::lround(dotsPerInch / 0.0254)); }

// Only plain data lives across setjmp here; the caller owns everything with a destructor.
bool WritePng(PngTarget& target, const HardCopy& copy) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &target, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const DotPicture& picture = copy.picture;
  png_init_io(png, target.file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()), 1,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (copy.dotsPerInchX > 0 && copy.dotsPerInchY > 0) {
    png_set_pHYs(png, info, DotsPerMetre(copy.dotsPerInchX), DotsPerMetre(copy.dotsPerInchY), PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  png_set_invert_mono(png);  // a set bit is a dot: black, 0 in a grey PNG
  for (int y = 0; y < picture.Height(); ++y) png_write_row(png, picture.Row(y).data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The dot that pixel `to` shows when a resolution is raised.
int SourceDot(int to, int fromResolution, int toResolution) {
  return static_cast<int>(static_cast<long long>(to) * fromResolution / toResolution);
}

int ScaledLength(int dots, int fromResolution, int toResolution) {
  return static_cast<int>((static_cast<long long>(dots) * toResolution + fromResolution / 2) / fromResolution);
}

}  // namespace

HardCopy WithSquareDots(const HardCopy& copy) {
  const int x = copy.dotsPerInchX;
  const int y = copy.dotsPerInchY;
  if (x <= 0 || y <= 0 || x == y) return copy;
  const int square = std::max(x, y);
  HardCopy out = copy;
  out.dotsPerInchX = out.dotsPerInchY = square;
  out.picture = DotPicture();
  const DotPicture& from = copy.picture;
  const int width = ScaledLength(from.Width(), x, square);
  const int height = ScaledLength(from.Height(), y, square);
  out.picture.Extend(width, height);
  for (int row = 0; row < out.picture.Height(); ++row) {
    const int sourceRow = std::min(SourceDot(row, y, square), from.Height() - 1);
    for (int column = 0; column < out.picture.Width(); ++column) {
      if (from.Dot(std::min(SourceDot(column, x, square), from.Width() - 1), sourceRow)) {
        out.picture.SetDot(column, row);
      }
    }
  }
  return out;
}

std::string WriteHardCopyPng(const std::string& path, const HardCopy& copy) {
  if (copy.picture.Width() == 0 || copy.picture.Height() == 0) return "the hard copy holds no dots";
  PngTarget target;
  target.file = std::fopen(path.c_str(), "wb");
  if (target.file == nullptr) return path + ": " + std::strerror(errno);
  const bool written = WritePng(target, copy);
  // libpng says only "Write Error" when the file refuses bytes: the system's reason is better.
  const int writeError = std::ferror(target.file) ? errno : 0;
  const bool closed = std::fclose(target.file) == 0;
  if (writeError != 0) return path + ": " + std::strerror(writeError);
  if (!written) return path + ": " + (target.message[0] != 0 ? target.message : "PNG writing failed");
  if (!closed) return path + ": " + std::strerror(errno);
  return {};
}

}  // namespace dlx
