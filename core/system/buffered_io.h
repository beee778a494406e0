#pragma once
// Buffered sequential reading and writing over a File; every failure is the fatal run-time
// I/O error, so callers read and write as if nothing could go wrong.

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "core/system/file.h"

namespace dlx {

// Buffers of 256 KiB: large enough that handing them between threads costs little, small
// enough to stay in the processor's cache.
inline constexpr std::size_t kIoBufferBytes = std::size_t{256} * 1024;

// Bytes in chunks, so that readers run over plain memory between calls.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next chunk of bytes; empty at the end. Valid until the next call.
  virtual std::span<const std::uint8_t> NextChunk() = 0;
};

// Reads a regular file a chunk ahead in a second thread, so that the kernel's copy of the
// next chunk and the work on this one overlap. Other files (a pipe, a terminal) are read
// in the caller's thread: a read there may block, and no thread may outlive the reader.
class FileReader : public ByteSource {
 public:
  explicit FileReader(File& file, std::size_t bufferBytes = kIoBufferBytes);
  ~FileReader() override;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  std::span<const std::uint8_t> NextChunk() override;

 private:
  std::span<const std::uint8_t> ReadChunk();
  void ReaderLoop();

  File& file_;
  const bool readAhead_;
  std::vector<std::uint8_t> buffer_;  // the chunk handed out
  std::vector<std::uint8_t> ahead_;   // being filled by the reading thread
  std::size_t aheadBytes_ = 0;
  int aheadError_ = 0;
  bool aheadReady_ = false;
  bool aheadWanted_ = false;
  bool stopping_ = false;
  bool ended_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread reader_;  // started at the first chunk
};

// Reads a regular file from `offset` to its end in the caller's thread, at positions of its
// own: several of these may read parts of one file side by side.
class FileReaderAt : public ByteSource {
 public:
  FileReaderAt(const File& file, std::uint64_t offset, std::size_t bufferBytes = kIoBufferBytes)
      : file_(file), offset_(offset), buffer_(bufferBytes) {}
  std::span<const std::uint8_t> NextChunk() override;

 private:
  const File& file_;
  std::uint64_t offset_;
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

// Writes in buffers that a second thread hands to the kernel, so that filling the next
// buffer and the kernel's copy of the last one overlap. A failed write is reported, as the
// fatal run-time I/O error, at the next Write, Room or Flush; nothing after it is written.
class FileWriter {
 public:
  explicit FileWriter(File& file, std::size_t bufferBytes = kIoBufferBytes)
      : file_(file), buffer_(bufferBytes), spare_(bufferBytes) {}
  ~FileWriter();  // writes what was handed over; callers Flush() to learn of a failure
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void Write(std::string_view text) { Write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}); }
  void Write(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;  // its data may be null, which memcpy must not see
    if (used_ + bytes.size() > buffer_.size()) HandOver();
    if (bytes.size() >= buffer_.size()) {
      WriteThrough(bytes);
      return;
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  // Room for `bytes` (at most the buffer's size) at the end of the buffer, so that text can
  // be formatted in place; Commit(end) keeps what was written up to `end`.
  char* Room(std::size_t bytes) {
    if (used_ + bytes > buffer_.size()) HandOver();
    return reinterpret_cast<char*>(buffer_.data() + used_);
  }
  void Commit(const char* end) {
    used_ = static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(end) - buffer_.data());
  }
  // Writes everything so far before it returns.
  void Flush();

 private:
  void HandOver();
  void AwaitWriter(std::unique_lock<std::mutex>& lock);
  void AwaitWrites();  // and reports a failure among them
  void WriteThrough(std::span<const std::uint8_t> bytes);
  void WriterLoop();

  File& file_;
  std::vector<std::uint8_t> buffer_;  // being filled
  std::size_t used_ = 0;
  std::vector<std::uint8_t> spare_;  // with the writer while handed_ is not zero
  std::size_t handed_ = 0;
  int error_ = 0;
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread writer_;  // started at the first hand-over: a small file needs none
};

}  // namespace dlx
