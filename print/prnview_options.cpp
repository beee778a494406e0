/*
 * Walks the arguments once from left to right and stores what each one sets in the caller's
 * options, so a repeated option replaces its earlier value. An option whose value is missing or
 * not accepted matches none of its branches, falls through to the last one and is returned as the
 * culprit. The options are therefore complete only when the outcome is kRun.
 */
#include "print/prnview_options.h"

#include <charconv>

#include "print/pdf_print.h"

namespace dlx {

namespace {

// Takes the text only when all of it is a number, so "5in" is refused; the range also shuts out
// nan and inf.
bool ReadPositive(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0 && value <= 1000;
}

bool ReadPage(std::string_view text, PageLimit& page) {
  const std::size_t x = text.find('x');
  return x != std::string_view::npos && ReadPositive(text.substr(0, x), page.widthInches) &&
         ReadPositive(text.substr(x + 1), page.heightInches);
}

bool ReadCount(std::string_view text, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

OptionsRead ReadPrnViewOptions(std::span<const std::string_view> args, PrnViewOptions& options) {
  using Outcome = OptionsRead::Outcome;
  bool inputGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--version") return {Outcome::kVersion, {}};
    if (arg == "-h" || arg == "--help") return {Outcome::kHelp, {}};
    const bool valueFollows = i + 1 < args.size();
    if (arg == "--raw-text") {
      options.rawText = true;
    } else if (arg == "--printer-dots") {
      options.printerDots = true;
    } else if (arg == "--pdf" && valueFollows) {
      options.pdf = true;
      options.pdfJob.pattern = std::string(args[++i]);
    } else if (arg == "--paper" && valueFollows && PaperNamed(args[i + 1])) {
      // PaperNamed is asked before i moves, so with an unknown paper the culprit is --paper
      // itself.
      options.pdfJob.paper = *PaperNamed(args[++i]);
    } else if (arg == "-o" && valueFollows) {
      options.prefix = std::string(args[++i]);
    } else if (valueFollows && ((arg == "--max-page" && ReadPage(args[i + 1], options.page)) ||
                                (arg == "--max-pictures" && ReadCount(args[i + 1], options.maxPictures)))) {
      ++i;  // the value is read
    } else if ((arg.size() < 2 || arg[0] != '-') && !inputGiven) {
      // A lone "-" is shorter than two characters and so passes as the input name; a second name
      // is refused.
      options.input = std::string(arg);
      inputGiven = true;
    } else {
      return {Outcome::kRefused, arg};
    }
  }
  return {Outcome::kRun, {}};
}

}  // namespace dlx
