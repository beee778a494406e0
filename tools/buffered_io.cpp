#include "tools/buffered_io.h"

#include "platform/run_time_error.h"

namespace dlx {

std::span<const std::uint8_t> FileReader::NextChunk() {
  std::size_t got = 0;
  if (const int rc = file_.Read(buffer_, got); rc != 0) ThrowIoError(rc, IoDirection::kRead);
  return {buffer_.data(), got};
}

void FileWriter::Flush() {
  if (buffer_.empty()) return;
  WriteThrough(buffer_);
  buffer_.clear();
}

void FileWriter::WriteThrough(std::span<const std::uint8_t> bytes) {
  if (const int rc = file_.Write(bytes); rc != 0) ThrowIoError(rc, IoDirection::kWrite);
}

}  // namespace dlx
