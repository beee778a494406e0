#include "tools/buffered_io.h"

#include "platform/run_time_error.h"

namespace dlx {

std::span<const std::uint8_t> FileReader::NextChunk() {
  std::size_t got = 0;
  if (const int rc = file_.Read(buffer_, got); rc != 0) ThrowIoError(rc, IoDirection::kRead);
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
  AwaitWrites();
  if (used_ == 0) return;
  WriteThrough({buffer_.data(), used_});
  used_ = 0;
}

void FileWriter::WriteThrough(std::span<const std::uint8_t> bytes) {
  AwaitWrites();
  if (const int rc = file_.Write(bytes); rc != 0) ThrowIoError(rc, IoDirection::kWrite);
}

}  // namespace dlx
