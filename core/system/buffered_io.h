#pragma once
// Buffered sequential reading and writing over a File; every failure is the fatal run-time
// I/O error, so callers read and write as if nothing could go wrong.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/system/file.h"

namespace dlx {

inline constexpr std::size_t kIoBufferBytes = std::size_t{64} * 1024;

// Bytes in chunks, so that readers run over plain memory between calls.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next chunk of bytes; empty at the end. Valid until the next call.
  virtual std::span<const std::uint8_t> NextChunk() = 0;
};

// Reads a file from where it stands to its end, a buffer at a time.
class FileReader : public ByteSource {
 public:
  explicit FileReader(File& file, std::size_t bufferBytes = kIoBufferBytes) : file_(file), buffer_(bufferBytes) {}
  std::span<const std::uint8_t> NextChunk() override;

 private:
  File& file_;
  std::vector<std::uint8_t> buffer_;
};

// Bytes in memory, all in one chunk or, as a file is read buffer by buffer, in chunks of
// `chunkBytes`.
class MemoryReader : public ByteSource {
 public:
  explicit MemoryReader(std::span<const std::uint8_t> bytes, std::size_t chunkBytes = SIZE_MAX)
      : bytes_(bytes), chunkBytes_(chunkBytes) {}
  std::span<const std::uint8_t> NextChunk() override {
    const std::span<const std::uint8_t> next = bytes_.first(std::min(chunkBytes_, bytes_.size()));
    bytes_ = bytes_.subspan(next.size());
    return next;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t chunkBytes_;
};

// Writes through a buffer. What is still in the buffer is written by Flush(), never by the
// destructor: a failure must reach the caller, and a destructor cannot report it.
class FileWriter {
 public:
  explicit FileWriter(File& file, std::size_t bufferBytes = kIoBufferBytes) : file_(file), buffer_(bufferBytes) {}

  void Write(std::string_view text) { Write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}); }
  void Write(std::span<const std::uint8_t> bytes);
  void Flush();

 private:
  File& file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t used_ = 0;
};

}  // namespace dlx
