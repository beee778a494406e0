#pragma once
// PrinterOut: the byte stream to the printer that the report and the hard copies share, with
// the failure test they make after their first lines, bands or rows.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace dlx {

class PrinterOut {
 public:
  PrinterOut() = default;
  PrinterOut(const PrinterOut&) = delete;
  PrinterOut& operator=(const PrinterOut&) = delete;
  virtual ~PrinterOut() = default;

  // Sends the bytes. After a failed write nothing is sent until the next failure test, as
  // the PC skipped all input/output until its error had been tested.
  void Write(std::span<const std::uint8_t> bytes);
  void Write(std::string_view bytes);
  // `text` followed by CR LF.
  void WriteLine(std::string_view text);

  // The failure test: true when a write failed since the last test. Each test starts a new
  // interval, so a printer switched on again prints the next job.
  bool TestFailure();

  // Called while a write waits for the printer to take bytes, at once after a signal and at
  // least every tenth of a second: where Ctrl-Break and the requests to end the program are
  // noticed during a print. It may throw; the job then stops where it stood.
  void SetWaitCheck(std::function<void()> check) { waitCheck_ = std::move(check); }

  // One print job (a report, a hard copy) is complete. A command gets the end of its input
  // here, so that each job reaches a spooler as a job of its own: every F10 one `lp` job, or
  // one PDF file of `dlx_prnview --pdf`. Files and devices stay open.
  virtual void EndJob() {}

  // The program ends at once (Ctrl-Break, a signal, a closed terminal): commands still busy
  // with their jobs are left to finish on their own rather than waited for.
  virtual void LeaveCommandsRunning() {}

  // The program ends: the last job is complete, and a command gets a few seconds to take it.
  virtual void Finish() {}
  // One line for the terminal when a command failed on some job (not found, an exit code
  // other than 0, killed): which command, on how many jobs, and how; empty otherwise. The
  // shell's own message goes nowhere, the terminal being the program's.
  virtual std::string FailureLine() const { return {}; }

 protected:
  // Delivers all of `bytes`; false when the device took not all of them.
  virtual bool Send(std::span<const std::uint8_t> bytes) = 0;
  // A failure no test has seen yet belongs to a device that is gone, not to the next one.
  void ForgetFailure() { failed_ = false; }
  void WhileWaiting() const {
    if (waitCheck_) waitCheck_();
  }

 private:
  bool failed_ = false;
  std::function<void()> waitCheck_;
};

// A printer that takes no byte for this long is a printer switched off.
inline constexpr std::chrono::milliseconds kPrinterStallLimit{10'000};

// The channel the setting DILUMIX_PRINTER names (see print/README.md): unset or empty the file
// LPT1.PRN in the current folder; "|command" a pipe into /bin/sh -c command, started at the
// first write of each job and given its end of input by EndJob; any other value
// a file (appended to, created when missing) or a device node (never created), opened at the
// first write. A device that cannot be opened gives a channel whose every write fails: a
// printer switched off; so does a write that `stallLimit` passes without a byte taken.
std::unique_ptr<PrinterOut> OpenPrinterOut(std::string_view setting,
                                           std::chrono::milliseconds stallLimit = kPrinterStallLimit);
std::unique_ptr<PrinterOut> OpenPrinterOutFromEnvironment();

inline constexpr const char* kPrinterSettingName = "DILUMIX_PRINTER";
inline constexpr const char* kDefaultPrinterFile = "LPT1.PRN";

}  // namespace dlx
