// dlx_prnview: printer output back to pictures. Every hard copy in the stream becomes a PNG
// file; the report text between them goes to standard output. Options in print/README.md.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "print/hard_copy_png.h"
#include "print/prn_decode.h"
#include "print/report_text.h"

namespace {

constexpr const char* kUsage =
    "Usage: dlx_prnview [-o PREFIX] [--raw-text] [FILE]\n"
    "Writes each hard copy in the printer output FILE (standard input when FILE is\n"
    "missing or -) to PREFIX-1.png, PREFIX-2.png, ... (PREFIX is hardcopy unless given)\n"
    "and the report text to standard output, as UTF-8 unless --raw-text is given.\n";

struct Options {
  std::string input = "-";
  std::string prefix = "hardcopy";
  bool rawText = false;
};

// 0 when the options were read; otherwise the exit code.
int ReadOptions(int argc, char** argv, Options& options) {
  bool inputGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return -1;
    }
    if (arg == "--raw-text") {
      options.rawText = true;
    } else if (arg == "-o" && i + 1 < argc) {
      options.prefix = argv[++i];
    } else if ((arg.size() < 2 || arg[0] != '-') && !inputGiven) {
      options.input = std::string(arg);
      inputGiven = true;
    } else {
      std::fprintf(stderr, "dlx_prnview: unknown or incomplete option %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  return 0;
}

class PngSink : public dlx::DecodeSink {
 public:
  explicit PngSink(const Options& options) : options_(options) {}

  void Text(std::string_view bytes) override {
    const std::string text = options_.rawText ? std::string(bytes) : dlx::ReportTextForTerminal(bytes);
    std::fwrite(text.data(), 1, text.size(), stdout);
  }

  void Picture(dlx::HardCopy&& copy) override {
    ++count_;
    const std::string path = options_.prefix + "-" + std::to_string(count_) + ".png";
    const std::string language(dlx::LanguageName(copy.language));
    if (copy.picture.Width() == 0 || copy.picture.Height() == 0) {
      std::fprintf(stderr, "dlx_prnview: hard copy %d (%s) holds no rows; no picture written\n", count_,
                   language.c_str());
      return;
    }
    const std::string error = dlx::WriteHardCopyPng(path, copy);
    if (!error.empty()) {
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
    if (copy.picture.Cut()) std::fputs(", larger than the decoder's limit and cut", stderr);
    std::fputs("\n", stderr);
  }

  bool Failed() const { return failed_; }

 private:
  const Options& options_;
  int count_ = 0;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int code = ReadOptions(argc, argv, options); code != 0) return code < 0 ? 0 : code;
  std::vector<char> bytes;
  if (options.input == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream in(options.input, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "dlx_prnview: cannot read %s: %s\n", options.input.c_str(), std::strerror(errno));
      return 1;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  PngSink sink(options);
  dlx::DecodePrinterStream(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), sink);
  std::fflush(stdout);
  return sink.Failed() ? 1 : 0;
}
