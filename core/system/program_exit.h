#pragma once
// A deliberate end of the program with a given exit code (a refused start-up, Esc in a
// dialog), thrown so that everything open on the way out is closed in order.

#include <stdexcept>

namespace dlx {

class ProgramExit : public std::runtime_error {
 public:
  explicit ProgramExit(int code) : std::runtime_error("program exit"), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

}  // namespace dlx
