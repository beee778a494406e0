/*
 * Hands out a text line by line, taking one byte at a time from pending_, a window on the caller's
 * memory or on the buffer that Refill loads from the file. The window, the CR flag and the end
 * flag outlive each call, so a line end may be split between two loads.
 */
#include "core/text/text_lines.h"

#include "core/system/file.h"

namespace dlx {

TextLines::TextLines(std::span<const std::uint8_t> bytes, std::size_t maxLength)
    : pending_(bytes), maxLength_(maxLength) {}

TextLines::TextLines(std::string_view text, std::size_t maxLength)
    : TextLines(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), maxLength) {}

TextLines::TextLines(File& file, std::size_t bufferBytes, std::size_t maxLength)
    : file_(&file), buffer_(bufferBytes), maxLength_(maxLength) {}

bool TextLines::Refill() {
  if (file_ == nullptr) return false;
  std::size_t got = 0;
  if (const int rc = file_->Read(buffer_, got); rc != 0) {
    error_ = rc;
    return false;
  }
  pending_ = std::span<const std::uint8_t>(buffer_).first(got);
  return got > 0;
}

TextLines::Status TextLines::Next(std::string& line) {
  line.clear();
  if (ended_) return error_ != 0 ? Status::kReadError : Status::kEnd;
  bool any = false;
  for (;;) {
    if (pending_.empty() && !Refill()) {
      ended_ = true;
      if (error_ != 0) return Status::kReadError;
      return any ? Status::kLine : Status::kEnd;
    }
    const std::uint8_t byte = pending_.front();
    pending_ = pending_.subspan(1);
    // The CR has already returned its line, so the LF in "a\r\nb" must not give an empty line of
    // its own.
    if (afterCr_) {
      afterCr_ = false;
      if (byte == '\n') continue;
    }
    switch (byte) {
      case 0x1A: ended_ = true; return any ? Status::kLine : Status::kEnd;
      case '\r': afterCr_ = true; return Status::kLine;
      case '\n': return Status::kLine;
      default: break;
    }
    // Checked only before a byte is added, so a line of exactly maxLength_ bytes passes when its
    // end follows.
    if (line.size() == maxLength_) {
      ended_ = true;
      return Status::kTooLong;
    }
    line.push_back(static_cast<char>(byte));
    any = true;
  }
}

}  // namespace dlx
