/*
 * Polls the input and the optional wake descriptor together, then reads at most one byte and
 * reports what ended the wait.
 */
#include "platform/terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace dlx {

InputWait WaitForByte(int fd, int wakeFd, int timeoutMs, std::uint8_t& byte) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  const int ready = ::poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
  if (ready < 0) return errno == EINTR ? InputWait::kSignal : InputWait::kEnded;
  if (ready == 0) return InputWait::kTimeout;
  // Checked before the input, so a signal goes first and a typed byte stays unread for the next
  // call.
  if (wakeFd >= 0 && (fds[1].revents & POLLIN)) return InputWait::kSignal;
  if (fds[0].revents & POLLNVAL) return InputWait::kEnded;
  const ssize_t n = ::read(fd, &byte, 1);
  if (n == 1) return InputWait::kByte;
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return InputWait::kSignal;
  return InputWait::kEnded;
}

}  // namespace dlx
