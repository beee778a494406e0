// dlx_prnview --pdf turns any printer stream into a PDF: the job ends with exit code 0 and a
// PDF file, or 1, never anything else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "print/prn_decode.h"
#include "print/prnview_pdf.h"

namespace {

class Bytes : public dlx::PrinterInput {
 public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t Read(std::span<std::uint8_t> into) override {
    const std::size_t n = std::min(into.size(), bytes_.size());
    std::memcpy(into.data(), bytes_.data(), n);
    bytes_ = bytes_.subspan(n);
    return n;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// One file a process, removed after each run: the fuzzer's processes leave nothing behind.
const std::string& PdfPath() {
  static const std::string path = "/tmp/dlx_fuzz_pdf_" + std::to_string(::getpid()) + ".pdf";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dlx::PdfJobOptions options;
  options.pattern = PdfPath();
  options.page = {2, 3};  // small pages keep the PDFs small
  options.maxPictures = 4;
  std::remove(options.pattern.c_str());
  Bytes input({data, size});
  const int code = dlx::WritePdfJob(input, options);
  if (code != 0 && code != 1) __builtin_trap();
  if (code == 0) {
    std::FILE* pdf = std::fopen(options.pattern.c_str(), "rb");
    char magic[5] = {};
    if (pdf == nullptr || std::fread(magic, 1, 5, pdf) != 5 || std::memcmp(magic, "%PDF-", 5) != 0) __builtin_trap();
    std::fclose(pdf);
  }
  std::remove(options.pattern.c_str());
  return 0;
}
