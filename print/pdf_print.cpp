#include "print/pdf_print.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <langinfo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "print/hard_copy_png.h"
#include "print/report_text.h"

namespace dlx {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMargin = 54.0;  // three quarters of an inch
// 46 lines between the margins of the lower paper, Letter, at a size that puts 80 columns
// between the side margins of the narrower one, A4.
constexpr double kLinePitch = 14.5;
constexpr double kFontSize = 10.0;
constexpr int kTabColumns = 8;
// A hard copy whose opening names no resolution is shown at the LaserJet's default.
constexpr int kUnnamedDotsPerInch = 75;
constexpr double kPointTolerance = 1e-6;

struct PaperSize {
  double width;
  double height;
};

PaperSize SizeOf(Paper paper) { return paper == Paper::kLetter ? PaperSize{612, 792} : PaperSize{595.28, 841.89}; }

bool Blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// Tabs to spaces, columns counted in characters of the UTF-8 text.
std::string WithoutTabs(const std::string& line) {
  std::string out;
  int column = 0;
  for (const char c : line) {
    if (c == '\t') {
      do {
        out += ' ';
      } while (++column % kTabColumns != 0);
      continue;
    }
    out += c;
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
  }
  return out;
}

// DejaVu Sans Mono, which the package depends on, asked for by name: "monospace" alone is
// whatever fixed-width font fontconfig prefers on the machine. Without it fontconfig's
// monospace font, and cairo's own choice when fontconfig finds none, so a machine without
// fonts still gets its document.
cairo_font_face_t* MonospaceFace() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono,monospace:spacing=mono"));
  if (pattern == nullptr) return nullptr;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  return face;
}

cairo_status_t WritePiece(void* closure, const unsigned char* data, unsigned int length) {
  const auto& output = *static_cast<PdfPrint::Output*>(closure);
  return output({data, length}) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// White paper, black dots, one pixel a dot.
cairo_surface_t* ImageOf(const DotPicture& picture) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.Width(), picture.Height());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < picture.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < picture.Width(); ++x) row[x] = picture.Dot(x, y) ? 0x000000u : 0xFFFFFFu;
  }
  cairo_surface_mark_dirty(image);
  return image;
}

}  // namespace

std::optional<Paper> PaperNamed(std::string_view name) {
  if (name == "a4") return Paper::kA4;
  if (name == "letter") return Paper::kLetter;
  return std::nullopt;
}

Paper PaperOfLocale() {
  // glibc answers the paper width in millimetres, as a number in the pointer.
  const auto width = reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH));
  return static_cast<int>(width) == 216 ? Paper::kLetter : Paper::kA4;
}

struct PdfPrint::Document {
  Document(Paper kind, Output out) : paper(SizeOf(kind)), output(std::move(out)) {
    surface = cairo_pdf_surface_create_for_stream(WritePiece, &output, paper.width, paper.height);
    cairo = cairo_create(surface);
    face = MonospaceFace();
  }
  ~Document() {
    if (face != nullptr) cairo_font_face_destroy(face);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
  }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  bool Failed() const {
    return cairo_status(cairo) != CAIRO_STATUS_SUCCESS || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS;
  }

  PaperSize paper;
  Output output;
  cairo_surface_t* surface = nullptr;
  cairo_t* cairo = nullptr;
  cairo_font_face_t* face = nullptr;
  bool finished = false;
};

PdfPrint::PdfPrint(Paper paper, Output output) : document_(std::make_unique<Document>(paper, std::move(output))) {}

PdfPrint::~PdfPrint() = default;

void PdfPrint::Text(std::string_view bytes) {
  for (const char c : ReportTextForTerminal(bytes)) {
    if (c == '\n') {
      lines_.push_back(WithoutTabs(line_));
      line_.clear();
      if (lines_.size() == kPdfLinesPerPage) EndTextPage();
    } else if (c == '\f') {
      if (!line_.empty()) lines_.push_back(WithoutTabs(line_));
      line_.clear();
      EndTextPage();
    } else {
      line_ += c;
    }
  }
}

// A page of blank lines is the space between hard copies, not a page of the report.
void PdfPrint::EndTextPage() {
  if (!std::all_of(lines_.begin(), lines_.end(), Blank)) DrawTextPage();
  lines_.clear();
}

void PdfPrint::DrawTextPage() {
  Document& d = *document_;
  cairo_pdf_surface_set_size(d.surface, d.paper.width, d.paper.height);
  cairo_t* cr = d.cairo;
  cairo_save(cr);
  if (d.face != nullptr) {
    cairo_set_font_face(cr, d.face);
  } else {
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }
  cairo_set_font_size(cr, kFontSize);
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (Blank(lines_[i])) continue;
    cairo_move_to(cr, kMargin, kMargin + extents.ascent + kLinePitch * static_cast<double>(i));
    cairo_show_text(cr, lines_[i].c_str());
  }
  cairo_restore(cr);
  cairo_show_page(cr);
  ++pages_;
}

void PdfPrint::Picture(HardCopy&& copy) {
  if (!line_.empty()) lines_.push_back(WithoutTabs(line_));
  line_.clear();
  EndTextPage();
  if (copy.picture.Width() == 0 || copy.picture.Height() == 0) return;
  // The same pixels as the PNG of the copy, so that the page at that resolution is that PNG.
  const HardCopy square = WithSquareDots(copy);
  const int dpi = square.dotsPerInchX > 0 ? square.dotsPerInchX : kUnnamedDotsPerInch;
  const double scale = kPointsPerInch / dpi;
  Document& d = *document_;
  // cairo clips a page to whole points: the paper is the picture's size rounded up to them,
  // the picture at its printed size in the top left corner.
  cairo_pdf_surface_set_size(d.surface, std::ceil(square.picture.Width() * scale - kPointTolerance),
                             std::ceil(square.picture.Height() * scale - kPointTolerance));
  cairo_surface_t* image = ImageOf(square.picture);
  cairo_t* cr = d.cairo;
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
  cairo_show_page(cr);
  ++pages_;
}

std::string PdfPrint::Finish() {
  Document& d = *document_;
  if (d.finished) return {};
  d.finished = true;
  if (!line_.empty()) lines_.push_back(WithoutTabs(line_));
  line_.clear();
  EndTextPage();
  if (pages_ == 0) DrawTextPage();  // a PDF holds at least one page: an empty job is a blank one
  cairo_surface_finish(d.surface);
  if (d.Failed()) {
    const cairo_status_t status = cairo_surface_status(d.surface) != CAIRO_STATUS_SUCCESS
                                      ? cairo_surface_status(d.surface)
                                      : cairo_status(d.cairo);
    return cairo_status_to_string(status);
  }
  return {};
}

}  // namespace dlx
