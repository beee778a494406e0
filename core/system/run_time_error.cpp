/*
 * Turns errno values into run-time error numbers and those into the report text. ThrowIoError
 * chains the two: the number is chosen first, and the exception's constructor builds its message
 * from it.
 */
#include "core/system/run_time_error.h"

#include <cerrno>

namespace dlx {

namespace {

// An unlisted number still gets a general text, so a report is never without a description.
const char* Describe(int code) {
  switch (code) {
    case 2: return "file not found";
    case 3: return "path not found";
    case 4: return "too many open files";
    case 5: return "file access denied";
    case 32: return "file in use by another program";
    case 100: return "disk read error";
    case 101: return "disk write error";
    case 106: return "invalid numeric format";
    case 203: return "heap overflow";
    case 205: return "floating point overflow";
    default: return "input/output error";
  }
}

}  // namespace

RunTimeError::RunTimeError(int code) : std::runtime_error(RunTimeErrorReport(code)), code_(code) {}

std::string RunTimeErrorReport(int code) { return "Runtime error " + std::to_string(code) + ": " + Describe(code); }

int RunTimeErrorCodeForErrno(int errnoValue, IoDirection direction) {
  switch (errnoValue) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EWOULDBLOCK: return 32;
    // A lack of space counts as a write error whatever the direction.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    default: break;
  }
  // Only kRead gives 100; an unlisted errno with kOpen, such as EIO, becomes 101.
  return direction == IoDirection::kRead ? 100 : 101;
}

void ThrowIoError(int errnoValue, IoDirection direction) {
  throw RunTimeError(RunTimeErrorCodeForErrno(errnoValue, direction));
}

}  // namespace dlx
