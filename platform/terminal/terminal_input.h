#pragma once
// Waiting for one byte of keyboard input while staying awake for the signals of SignalWatch.

#include <cstdint>

namespace dlx {

enum class InputWait { kByte, kTimeout, kSignal, kEnded };

// Waits up to `timeoutMs` (-1: no limit) for a byte on `fd`. kSignal: the wake descriptor
// fired; kEnded: end of input or a hung-up terminal.
InputWait WaitForByte(int fd, int wakeFd, int timeoutMs, std::uint8_t& byte);

// How long a lone Esc waits for the rest of a key sequence.
inline constexpr int kEscapeDelayMs = 25;

}  // namespace dlx
