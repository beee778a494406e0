#pragma once
// A printer in memory: keeps what it was sent. It can refuse the write that reaches a given
// byte, as a printer switched off in the middle of a job, and then stay off or come back on;
// one that comes back on shows whether a driver really stopped at its failure test.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "print/printer_out.h"

namespace dlx {

class MemoryPrinter : public PrinterOut {
 public:
  enum class AfterFailure { kStaysOff, kComesBackOn };

  MemoryPrinter() = default;
  // Takes the bytes before offset `failAt`; the write that reaches it fails.
  MemoryPrinter(std::size_t failAt, AfterFailure after) : failAt_(failAt), after_(after) {}

  const std::string& Received() const { return received_; }
  int Sends() const { return sends_; }

 protected:
  bool Send(std::span<const std::uint8_t> bytes) override {
    ++sends_;
    const std::size_t room = failAt_ > received_.size() ? failAt_ - received_.size() : 0;
    const std::size_t taken = bytes.size() < room ? bytes.size() : room;
    received_.append(reinterpret_cast<const char*>(bytes.data()), taken);
    if (taken == bytes.size()) return true;
    if (after_ == AfterFailure::kComesBackOn) failAt_ = std::numeric_limits<std::size_t>::max();
    return false;
  }

 private:
  std::string received_;
  std::size_t failAt_ = std::numeric_limits<std::size_t>::max();
  AfterFailure after_ = AfterFailure::kStaysOff;
  int sends_ = 0;
};

}  // namespace dlx
