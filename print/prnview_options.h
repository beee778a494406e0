#pragma once
// dlx_prnview's command line, read apart from the program so that any command line can be
// tried on it.

#include <span>
#include <string>
#include <string_view>

#include "print/prn_decode.h"
#include "print/prnview_pdf.h"

namespace dlx {

struct PrnViewOptions {
  std::string input = "-";
  std::string prefix = "hardcopy";
  bool rawText = false;
  bool printerDots = false;
  bool pdf = false;
  PdfJobOptions pdfJob;
  PageLimit page;
  long maxPictures = 1000;
};

struct OptionsRead {
  enum class Outcome : std::uint8_t { kRun, kVersion, kHelp, kRefused };
  Outcome outcome = Outcome::kRun;
  std::string_view culprit;  // kRefused: the argument not taken
};

// The arguments after the program's name; `options` holds the defaults on the way in.
OptionsRead ReadPrnViewOptions(std::span<const std::string_view> args, PrnViewOptions& options);

}  // namespace dlx
