#pragma once
// Buffered sequential reading and writing over a File; every failure is the fatal run-time
// I/O error, so callers read and write as if nothing could go wrong.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace dlx {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte, or -1 at the end.
  virtual int Next() = 0;
  virtual int Peek() = 0;
};

class FileReader : public ByteSource {
 public:
  explicit FileReader(File& file, std::size_t bufferBytes = 65536) : file_(file), buffer_(bufferBytes) {}
  int Next() override {
    if (position_ == filled_ && !Refill()) return -1;
    return buffer_[position_++];
  }
  int Peek() override {
    if (position_ == filled_ && !Refill()) return -1;
    return buffer_[position_];
  }

 private:
  bool Refill();
  File& file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
};

class MemoryReader : public ByteSource {
 public:
  explicit MemoryReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  int Next() override { return position_ < bytes_.size() ? bytes_[position_++] : -1; }
  int Peek() override { return position_ < bytes_.size() ? bytes_[position_] : -1; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

class FileWriter {
 public:
  explicit FileWriter(File& file, std::size_t bufferBytes = 65536) : file_(file) { buffer_.reserve(bufferBytes); }
  ~FileWriter() = default;  // callers Flush(): a failure there must be reported, not swallowed
  void Write(std::string_view text) { Write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}); }
  void Write(std::span<const std::uint8_t> bytes) {
    if (buffer_.size() + bytes.size() > buffer_.capacity()) Flush();
    if (bytes.size() >= buffer_.capacity()) {
      WriteThrough(bytes);
      return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  }
  void Flush();

 private:
  void WriteThrough(std::span<const std::uint8_t> bytes);
  File& file_;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace dlx
