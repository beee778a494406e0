#pragma once
// Splits DOS text into lines: a line ends at CR LF, and also at a lone CR or LF so that files
// saved by Linux editors read the same; a byte 1Ah ends the text. The text is held in memory
// or read from a file through a fixed buffer, and a line longer than the limit stops the
// reading, so what a reader holds stays bounded whatever the input.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dlx {

class File;

// Longer than any line a settings or language file has (or any path a name could be).
inline constexpr std::size_t kMaxTextLineLength = 4096;

class TextLines {
 public:
  enum class Status { kLine, kEnd, kTooLong, kReadError };

  explicit TextLines(std::span<const std::uint8_t> bytes, std::size_t maxLength = kMaxTextLineLength);
  explicit TextLines(std::string_view text, std::size_t maxLength = kMaxTextLineLength);
  TextLines(File& file, std::size_t bufferBytes, std::size_t maxLength = kMaxTextLineLength);

  // kLine with the next line in `line` (without its line end); kEnd once the text has ended;
  // kTooLong for a line over the limit and kReadError (see Error) end the reading as well.
  Status Next(std::string& line);
  int Error() const { return error_; }

 private:
  bool Refill();

  File* file_ = nullptr;
  std::vector<std::uint8_t> buffer_;
  std::span<const std::uint8_t> pending_;
  std::size_t maxLength_;
  bool ended_ = false;
  bool afterCr_ = false;  // a LF right after the CR that ended a line belongs to that line end
  int error_ = 0;
};

}  // namespace dlx
