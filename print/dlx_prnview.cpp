// dlx_prnview: printer output back to pictures. Every hard copy in the stream becomes a PNG
// file and the report text between them goes to standard output, or the whole job becomes
// one PDF (--pdf). Options in print/README.md.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dlx_version.h"
#include "print/hard_copy_png.h"
#include "print/prn_decode.h"
#include "print/prnview_options.h"
#include "print/prnview_pdf.h"
#include "print/report_text.h"

namespace {

constexpr const char* kUsage =
    "Usage: dlx_prnview [-o PREFIX] [--raw-text] [--printer-dots] [--max-page WxH] [--max-pictures N] [FILE]\n"
    "       dlx_prnview --pdf OUT [--paper a4|letter] [--max-page WxH] [--max-pictures N] [FILE]\n"
    "Writes each hard copy in the printer output FILE (standard input when FILE is\n"
    "missing or -) to PREFIX-1.png, PREFIX-2.png, ... (PREFIX is hardcopy unless given)\n"
    "and the report text to standard output, as UTF-8 unless --raw-text is given.\n"
    "Pictures have square pixels at the larger of the printer's two resolutions;\n"
    "--printer-dots gives one pixel a printer dot.\n"
    "--pdf writes the whole job as one PDF to OUT (- for standard output; strftime\n"
    "fields such as %Y%m%d-%H%M%S are filled in), on the paper of the locale unless\n"
    "--paper names one.\n"
    "A hard copy larger than a page of W x H inches (14x17) at its resolution is cut;\n"
    "at most N hard copies (1000) are written.\n";

// 0 when the options were read; otherwise the exit code (-1: done, exit code 0).
int ReadOptions(int argc, char** argv, dlx::PrnViewOptions& options) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const dlx::OptionsRead read = dlx::ReadPrnViewOptions(args, options);
  switch (read.outcome) {
    case dlx::OptionsRead::Outcome::kRun: return 0;
    case dlx::OptionsRead::Outcome::kVersion: std::printf("dlx_prnview (Dilumix) %s\n", DLX_VERSION_TEXT); return -1;
    case dlx::OptionsRead::Outcome::kHelp: std::fputs(kUsage, stdout); return -1;
    case dlx::OptionsRead::Outcome::kRefused:
      std::fprintf(stderr, "dlx_prnview: unknown or incomplete option %s\n%s", std::string(read.culprit).c_str(),
                   kUsage);
      return 2;
  }
  return 2;
}

std::string Reason(int error) { return std::strerror(error); }

class PngSink : public dlx::DecodeSink {
 public:
  explicit PngSink(const dlx::PrnViewOptions& options) : options_(options) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    fileMode_ = 0666 & ~mask;
  }

  void Text(std::string_view bytes) override {
    if (stopped_) return;
    const std::string text = options_.rawText ? std::string(bytes) : dlx::ReportTextForTerminal(bytes);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) OutputFailed(errno);
  }

  void Picture(dlx::HardCopy&& copy) override {
    if (stopped_) return;
    ++count_;
    if (count_ > options_.maxPictures) {
      if (count_ == options_.maxPictures + 1) {
        std::fprintf(stderr, "dlx_prnview: more than %ld hard copies; the rest are not written (--max-pictures)\n",
                     options_.maxPictures);
        failed_ = true;
      }
      return;
    }
    const std::string path = options_.prefix + "-" + std::to_string(count_) + ".png";
    const std::string language(dlx::LanguageName(copy.language));
    if (copy.picture.Width() == 0 || copy.picture.Height() == 0) {
      std::fprintf(stderr, "dlx_prnview: hard copy %ld (%s) holds no rows; no picture written\n", count_,
                   language.c_str());
      return;
    }
    if (const std::string error = WriteWhole(path, copy); !error.empty()) {
      std::fprintf(stderr, "dlx_prnview: %s\n", error.c_str());
      failed_ = true;
      return;
    }
    std::fprintf(stderr, "%s: %s, %d x %d dots", path.c_str(), language.c_str(), copy.picture.Width(),
                 copy.picture.Height());
    if (copy.dotsPerInchX > 0) std::fprintf(stderr, ", %d x %d dpi", copy.dotsPerInchX, copy.dotsPerInchY);
    if (!copy.closed) std::fputs(", cut off before its closing commands", stderr);
    if (copy.announcedRows >= 0 && copy.announcedRows != copy.picture.Height()) {
      std::fprintf(stderr, ", %d rows announced", copy.announcedRows);
    }
    if (copy.picture.Cut()) {
      std::fprintf(stderr, ", cut at a page of %g x %g inches (--max-page)", options_.page.widthInches,
                   options_.page.heightInches);
      failed_ = true;
    }
    std::fputs("\n", stderr);
  }

  // Standard output failed: the text is lost, so the run ends.
  void OutputFailed(int error) {
    if (stopped_) return;
    std::fprintf(stderr, "dlx_prnview: cannot write the report text: %s\n", Reason(error).c_str());
    stopped_ = failed_ = true;
  }

  bool Stopped() const { return stopped_; }
  bool Failed() const { return failed_; }

 private:
  // The picture under a temporary name beside it, renamed when complete: a failed write
  // leaves no file, and an older picture of that name as it was.
  std::string WriteWhole(const std::string& path, const dlx::HardCopy& copy) const {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return path + ": " + Reason(errno);
    const bool modeSet = ::fchmod(fd, fileMode_) == 0;
    const int modeError = errno;
    ::close(fd);
    std::string error = !modeSet               ? path + ": " + Reason(modeError)
                        : options_.printerDots ? dlx::WriteHardCopyPng(temporary, copy)
                                               : dlx::WriteHardCopyPng(temporary, dlx::WithSquareDots(copy));
    if (error.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) error = path + ": " + Reason(errno);
    if (!error.empty()) {
      ::unlink(temporary.c_str());
      if (error.starts_with(temporary)) error.replace(0, temporary.size(), path);
    }
    return error;
  }

  const dlx::PrnViewOptions& options_;
  mode_t fileMode_ = 0644;
  long count_ = 0;
  bool failed_ = false;
  bool stopped_ = false;
};

// The input in pieces; ends early once the output has failed.
class FileInput : public dlx::PrinterInput {
 public:
  FileInput(int fd, std::function<bool()> stopped) : fd_(fd), stopped_(std::move(stopped)) {}

  std::size_t Read(std::span<std::uint8_t> into) override {
    while (error_ == 0 && !stopped_()) {
      const ssize_t n = ::read(fd_, into.data(), into.size());
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) error_ = errno;
    }
    return 0;
  }

  int Error() const { return error_; }

 private:
  int fd_;
  std::function<bool()> stopped_;
  int error_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_PAPER, "");
  dlx::PrnViewOptions options;
  options.pdfJob.paper = dlx::PaperOfLocale();
  if (const int code = ReadOptions(argc, argv, options); code != 0) return code < 0 ? 0 : code;
  const bool standardInput = options.input == "-";
  const std::string inputName = standardInput ? "standard input" : options.input;
  const int fd = standardInput ? 0 : ::open(options.input.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    const int error = fd < 0 || !S_ISDIR(status.st_mode) ? errno : EISDIR;
    std::fprintf(stderr, "dlx_prnview: cannot read %s: %s\n", inputName.c_str(), Reason(error).c_str());
    return 1;
  }
  if (options.pdf) {
    options.pdfJob.page = options.page;
    options.pdfJob.maxPictures = options.maxPictures;
    FileInput input(fd, [] { return false; });
    const int code = dlx::WritePdfJob(input, options.pdfJob);
    if (input.Error() != 0) {
      std::fprintf(stderr, "dlx_prnview: cannot read %s: %s\n", inputName.c_str(), Reason(input.Error()).c_str());
      return 1;
    }
    return code;
  }
  PngSink sink(options);
  FileInput input(fd, [&sink] { return sink.Stopped(); });
  dlx::DecodePrinterStream(input, sink, options.page);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) sink.OutputFailed(errno);
  if (input.Error() != 0) {
    std::fprintf(stderr, "dlx_prnview: cannot read %s: %s\n", inputName.c_str(), Reason(input.Error()).c_str());
    return 1;
  }
  return sink.Failed() ? 1 : 0;
}
