#include "core/system/buffered_io.h"

#include <cstring>

#include "core/system/run_time_error.h"

namespace dlx {

std::span<const std::uint8_t> FileReader::NextChunk() {
  std::size_t got = 0;
  CheckIo(file_.Read(buffer_, got), IoDirection::kRead);
  return {buffer_.data(), got};
}

void FileWriter::Write(std::span<const std::uint8_t> bytes) {
  if (used_ + bytes.size() > buffer_.size()) Flush();
  if (bytes.size() >= buffer_.size()) {
    CheckIo(file_.Write(bytes), IoDirection::kWrite);
    return;
  }
  if (bytes.empty()) return;  // its data may be null, which memcpy must not see
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void FileWriter::Flush() {
  if (used_ == 0) return;
  const std::span<const std::uint8_t> pending(buffer_.data(), used_);
  used_ = 0;  // a failed write is not tried again
  CheckIo(file_.Write(pending), IoDirection::kWrite);
}

}  // namespace dlx
