#pragma once
// A print job as one PDF document: the report text as pages of 46 lines in a fixed-width
// font, each hard copy as a page of its own at its printed size, in the order printed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "print/prn_decode.h"

namespace dlx {

enum class Paper { kA4, kLetter };

// "a4" or "letter"; std::nullopt for anything else.
std::optional<Paper> PaperNamed(std::string_view name);
// The paper of the LC_PAPER locale as setlocale(LC_ALL, "") chose it: Letter where its
// width is 216 mm, A4 otherwise.
Paper PaperOfLocale();

// The text pages' layout, fixed so that a report looks the same on either paper.
inline constexpr int kPdfLinesPerPage = 46;

class PdfPrint : public DecodeSink {
 public:
  // Takes the PDF bytes in pieces; false stops the document.
  using Output = std::function<bool(std::span<const std::uint8_t>)>;

  PdfPrint(Paper paper, Output output);
  ~PdfPrint() override;
  PdfPrint(const PdfPrint&) = delete;
  PdfPrint& operator=(const PdfPrint&) = delete;

  // Code page 437 with CR LF line ends; a form feed starts a new page.
  void Text(std::string_view bytes) override;
  void Picture(HardCopy&& copy) override;

  // Ends the document. Empty on success, otherwise what failed.
  std::string Finish();
  int Pages() const { return pages_; }

 private:
  struct Document;
  void EndTextPage();
  void DrawTextPage();

  std::unique_ptr<Document> document_;
  std::string line_;                // UTF-8, not yet ended
  std::vector<std::string> lines_;  // of the text page being filled
  int pages_ = 0;
};

}  // namespace dlx
