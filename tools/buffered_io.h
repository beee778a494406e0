#pragma once
// Buffered sequential reading and writing over a File; every failure is the fatal run-time
// I/O error, so callers read and write as if nothing could go wrong.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file.h"

namespace dlx {

// Bytes in chunks, so that readers run over plain memory between calls.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next chunk of bytes; empty at the end. Valid until the next call.
  virtual std::span<const std::uint8_t> NextChunk() = 0;
};

class FileReader : public ByteSource {
 public:
  explicit FileReader(File& file, std::size_t bufferBytes = 65536) : file_(file), buffer_(bufferBytes) {}
  std::span<const std::uint8_t> NextChunk() override;

 private:
  File& file_;
  std::vector<std::uint8_t> buffer_;
};

class MemoryReader : public ByteSource {
 public:
  explicit MemoryReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::span<const std::uint8_t> NextChunk() override { return std::exchange(bytes_, {}); }

 private:
  std::span<const std::uint8_t> bytes_;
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
