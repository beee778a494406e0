#include "print/prnview_pdf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace dlx {
namespace {

// Hard copies beyond the limit are left out, as with the PNG pictures.
class LimitedPdf : public DecodeSink {
 public:
  LimitedPdf(PdfPrint& pdf, const PdfJobOptions& options) : pdf_(pdf), options_(options) {}

  void Text(std::string_view bytes) override { pdf_.Text(bytes); }
  void Picture(HardCopy&& copy) override {
    if (++count_ > options_.maxPictures) {
      if (count_ == options_.maxPictures + 1) {
        std::fprintf(stderr, "dlx_prnview: more than %ld hard copies; the rest are not written (--max-pictures)\n",
                     options_.maxPictures);
      }
      cut_ = true;
      return;
    }
    if (copy.picture.Cut()) {
      std::fprintf(stderr, "dlx_prnview: hard copy %ld cut at a page of %g x %g inches (--max-page)\n", count_,
                   options_.page.widthInches, options_.page.heightInches);
      cut_ = true;
    }
    pdf_.Picture(std::move(copy));
  }
  bool Cut() const { return cut_; }

 private:
  PdfPrint& pdf_;
  const PdfJobOptions& options_;
  long count_ = 0;
  bool cut_ = false;
};

// Empty on success, else the reason. The job goes through `file`.
std::string Decode(PrinterInput& input, const PdfJobOptions& options, std::FILE* file, int& pages, bool& cut) {
  PdfPrint pdf(options.paper, [file](std::span<const std::uint8_t> bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  });
  LimitedPdf sink(pdf, options);
  DecodePrinterStream(input, sink, options.page);
  std::string error = pdf.Finish();
  if (error.empty() && std::fflush(file) != 0) error = std::strerror(errno);
  pages = pdf.Pages();
  cut = sink.Cut();
  return error;
}

// `path` with "-2", "-3" ... before its extension.
std::string Numbered(const std::string& path, int number) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const std::size_t at =
      dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash + 1) ? dot : path.size();
  return path.substr(0, at) + "-" + std::to_string(number) + path.substr(at);
}

// Puts the finished file under `path`, or when that exists under the first free numbered
// name, so that two jobs of one second both stay. A file system without hard links gets the
// plain rename. Empty on success, else the reason; `path` is the name used.
std::string PlaceWithoutReplacing(const std::string& temporary, std::string& path) {
  const std::string wanted = path;
  for (int number = 2; number < 10000; ++number) {
    if (::link(temporary.c_str(), path.c_str()) == 0) {
      ::unlink(temporary.c_str());
      return {};
    }
    if (errno != EEXIST) break;
    path = Numbered(wanted, number);
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0 ? std::string() : std::strerror(errno);
}

// As the PNG pictures: under a temporary name beside the file, renamed when complete. A name
// made from the time is never replaced: the jobs of a printer command can follow within a
// second.
std::string WriteFile(PrinterInput& input, const PdfJobOptions& options, std::string& path, int& pages, bool& cut) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return std::strerror(errno);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  std::FILE* file = ::fchmod(fd, 0666 & ~mask) == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return std::strerror(error);
  }
  std::string error = Decode(input, options, file, pages, cut);
  if (std::fclose(file) != 0 && error.empty()) error = std::strerror(errno);
  if (error.empty()) {
    if (options.pattern.find('%') != std::string::npos) {
      error = PlaceWithoutReplacing(temporary, path);
    } else if (std::rename(temporary.c_str(), path.c_str()) != 0) {
      error = std::strerror(errno);
    }
  }
  if (!error.empty()) ::unlink(temporary.c_str());
  return error;
}

}  // namespace

std::string PdfPathAt(const std::string& pattern, std::time_t when) {
  if (pattern.find('%') == std::string::npos) return pattern;
  std::tm local{};
  if (::localtime_r(&when, &local) == nullptr) return {};
  std::vector<char> buffer(pattern.size() * 4 + 256);
  const std::size_t length = std::strftime(buffer.data(), buffer.size(), pattern.c_str(), &local);
  return std::string(buffer.data(), length);
}

int WritePdfJob(PrinterInput& input, const PdfJobOptions& options) {
  int pages = 0;
  bool cut = false;
  if (options.pattern == "-") {
    const std::string error = Decode(input, options, stdout, pages, cut);
    if (!error.empty()) std::fprintf(stderr, "dlx_prnview: cannot write the PDF: %s\n", error.c_str());
    return error.empty() && !cut ? 0 : 1;
  }
  std::string path = PdfPathAt(options.pattern, std::time(nullptr));
  if (path.empty()) {
    std::fprintf(stderr, "dlx_prnview: --pdf %s names no file\n", options.pattern.c_str());
    return 1;
  }
  if (const std::string error = WriteFile(input, options, path, pages, cut); !error.empty()) {
    std::fprintf(stderr, "dlx_prnview: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  std::fprintf(stderr, "%s: %d page%s\n", path.c_str(), pages, pages == 1 ? "" : "s");
  return cut ? 1 : 0;
}

}  // namespace dlx
