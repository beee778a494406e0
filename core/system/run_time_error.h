#pragma once
// The fatal run-time error path of the old run-time library: an error number that ends the
// program with one console line and that number as exit code. Thrown, not exited, so that
// owners of open files unwind and tests can watch it; each program's main catches it.

#include <stdexcept>
#include <string>

namespace dlx {

enum class RunTimeErrorCode : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kFileAccessDenied = 5,
  kSharingViolation = 32,
  kDiskRead = 100,
  kDiskWrite = 101,
  kInvalidNumericFormat = 106,
  kHeapOverflow = 203,
  kFloatingPointOverflow = 205,
};

class RunTimeError : public std::runtime_error {
 public:
  explicit RunTimeError(int code);
  explicit RunTimeError(RunTimeErrorCode code) : RunTimeError(static_cast<int>(code)) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// "Runtime error 106: invalid numeric format" -- the one wording every program uses.
std::string RunTimeErrorReport(int code);

enum class IoDirection { kRead, kWrite, kOpen };

// Maps errno of a failed file operation onto the numbers the old run-time library used.
int RunTimeErrorCodeForErrno(int errnoValue, IoDirection direction);

[[noreturn]] void ThrowIoError(int errnoValue, IoDirection direction);

// For the results of File operations: 0 passes, an errno value is the fatal I/O error.
inline void CheckIo(int error, IoDirection direction) {
  if (error != 0) ThrowIoError(error, direction);
}

}  // namespace dlx
