#pragma once
// Splits DOS text held in memory into lines: a line ends at CR LF, and also at a lone CR or
// LF so that files saved by Linux editors read the same; a byte 1Ah ends the text.

#include <cstdint>
#include <span>
#include <string_view>

namespace dlx {

class TextLines {
 public:
  explicit TextLines(std::span<const std::uint8_t> bytes)
      : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {
    if (const auto eof = text_.find('\x1A'); eof != std::string_view::npos) text_ = text_.substr(0, eof);
  }
  explicit TextLines(std::string_view text) : TextLines(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) {}

  // The next line without its line end; false when the text has ended.
  bool Next(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    const std::size_t end = text_.find_first_of("\r\n", position_);
    if (end == std::string_view::npos) {
      line = text_.substr(position_);
      position_ = text_.size();
      return true;
    }
    line = text_.substr(position_, end - position_);
    position_ = end + 1;
    if (text_[end] == '\r' && position_ < text_.size() && text_[position_] == '\n') ++position_;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace dlx
