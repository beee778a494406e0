#pragma once
// dlx_prnview --pdf: the whole print job as one PDF file or on standard output.

#include <ctime>
#include <string>

#include "print/pdf_print.h"
#include "print/prn_decode.h"

namespace dlx {

struct PdfJobOptions {
  std::string pattern;  // the file, with strftime fields; "-" for standard output
  Paper paper = Paper::kA4;
  PageLimit page;
  long maxPictures = 1000;
};

// The file name for a job printed at `when` (local time); empty when the fields make none.
std::string PdfPathAt(const std::string& pattern, std::time_t when);

// Decodes the input into the PDF; messages go to standard error. The exit code: 0, or 1 when
// the PDF could not be written or a limit cut the job.
int WritePdfJob(PrinterInput& input, const PdfJobOptions& options);

}  // namespace dlx
