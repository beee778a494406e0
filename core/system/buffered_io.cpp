#include "core/system/buffered_io.h"

#include "core/system/run_time_error.h"

namespace dlx {

FileReader::FileReader(File& file, std::size_t bufferBytes)
    : file_(file), readAhead_(file.IsRegular()), buffer_(bufferBytes), ahead_(readAhead_ ? bufferBytes : 0) {}

FileReader::~FileReader() {
  if (!reader_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  reader_.join();
}

std::span<const std::uint8_t> FileReader::ReadChunk() {
  std::size_t got = 0;
  if (const int rc = file_.Read(buffer_, got); rc != 0) ThrowIoError(rc, IoDirection::kRead);
  return {buffer_.data(), got};
}

std::span<const std::uint8_t> FileReader::NextChunk() {
  if (!readAhead_) return ReadChunk();
  if (ended_) return {};
  if (!reader_.joinable()) {
    aheadWanted_ = true;
    reader_ = std::thread([this] { ReaderLoop(); });
  }
  std::size_t got = 0;
  int error = 0;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return aheadReady_; });
    buffer_.swap(ahead_);
    got = aheadBytes_;
    error = aheadError_;
    aheadReady_ = false;
    ended_ = got == 0 || error != 0;
    aheadWanted_ = !ended_;
  }
  changed_.notify_all();
  if (error != 0) ThrowIoError(error, IoDirection::kRead);
  return {buffer_.data(), got};
}

// Reads one chunk each time one is wanted, until the end of the file or a failure.
void FileReader::ReaderLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return aheadWanted_ || stopping_; });
    if (stopping_) return;
    aheadWanted_ = false;
    lock.unlock();
    std::size_t got = 0;
    const int rc = file_.Read(ahead_, got);
    lock.lock();
    aheadBytes_ = got;
    aheadError_ = rc;
    aheadReady_ = true;
    changed_.notify_all();
    if (got == 0 || rc != 0) return;
  }
}

std::span<const std::uint8_t> FileReaderAt::NextChunk() {
  std::size_t got = 0;
  if (const int rc = file_.ReadSomeAt(offset_, buffer_, got); rc != 0) ThrowIoError(rc, IoDirection::kRead);
  offset_ += got;
  return {buffer_.data(), got};
}

FileWriter::~FileWriter() {
  if (!writer_.joinable()) return;
  {
    std::unique_lock lock(mutex_);
    AwaitWriter(lock);
    stopping_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

void FileWriter::AwaitWriter(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return handed_ == 0; });
}

void FileWriter::HandOver() {
  if (used_ == 0) return;
  if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
  {
    std::unique_lock lock(mutex_);
    AwaitWriter(lock);
    if (error_ != 0) ThrowIoError(error_, IoDirection::kWrite);
    buffer_.swap(spare_);
    handed_ = used_;
  }
  changed_.notify_all();
  used_ = 0;
}

void FileWriter::WriterLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return handed_ != 0 || stopping_; });
    if (handed_ == 0) return;
    const std::span<const std::uint8_t> bytes(spare_.data(), handed_);
    if (error_ == 0) {
      lock.unlock();
      const int rc = file_.Write(bytes);
      lock.lock();
      error_ = rc;
    }
    handed_ = 0;
    changed_.notify_all();
  }
}

void FileWriter::AwaitWrites() {
  std::unique_lock lock(mutex_);
  AwaitWriter(lock);
  if (error_ != 0) ThrowIoError(error_, IoDirection::kWrite);
}

void FileWriter::Flush() {
  if (used_ == 0) {
    AwaitWrites();
    return;
  }
  WriteThrough({buffer_.data(), used_});
  used_ = 0;
}

void FileWriter::WriteThrough(std::span<const std::uint8_t> bytes) {
  AwaitWrites();
  if (const int rc = file_.Write(bytes); rc != 0) ThrowIoError(rc, IoDirection::kWrite);
}

}  // namespace dlx
