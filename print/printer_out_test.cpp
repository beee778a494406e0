#include "print/printer_out.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "print/memory_printer.h"
#include "testing/scratch_folder.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;

TEST(PrinterOutFailure, WritesAfterAFailureWaitForTheTestAndTheTestStartsAfresh) {
  MemoryPrinter printer(4, MemoryPrinter::AfterFailure::kComesBackOn);
  printer.WriteLine("one");  // "one" fits, its line end does not
  printer.WriteLine("two");  // dropped: the failure is not tested yet
  EXPECT_EQ(printer.Received(), "one\r");
  EXPECT_EQ(printer.Sends(), 2);
  EXPECT_TRUE(printer.TestFailure());
  EXPECT_FALSE(printer.TestFailure());
  printer.WriteLine("three");
  EXPECT_FALSE(printer.TestFailure());
  EXPECT_EQ(printer.Received(), "one\rthree\r\n");
}

TEST(PrinterOutFailure, AnEmptyWriteNeitherSendsNorFails) {
  MemoryPrinter printer(0, MemoryPrinter::AfterFailure::kStaysOff);
  printer.Write(std::string_view());
  EXPECT_EQ(printer.Sends(), 0);
  EXPECT_FALSE(printer.TestFailure());
}

// A command's pipe holds 64 KB; a megabyte has to wait for the command to read it.
const std::string kLongJob(1 << 20, '\x55');

class PrinterSetting : public testing::Test {
 protected:
  static std::string Content(const fs::path& path) { return testing_support::ReadFileBytes(path); }
  // Prints a short job and reports whether it went through.
  static bool PrintJob(PrinterOut& out, std::string_view job) {
    out.Write(job);
    return !out.TestFailure();
  }

  testing_support::WorkFolder work_;
  const fs::path folder_ = fs::current_path();
};

TEST_F(PrinterSetting, DefaultIsLpt1PrnInTheCurrentFolderAppendedTo) {
  std::ofstream(kDefaultPrinterFile, std::ios::binary) << "earlier run\r\n";
  for (int run = 0; run < 2; ++run) EXPECT_TRUE(PrintJob(*OpenPrinterOut(""), "job\r\n"));
  EXPECT_EQ(Content(kDefaultPrinterFile), "earlier run\r\njob\r\njob\r\n");
}

TEST_F(PrinterSetting, AFileIsMadeOnlyWhenSomethingIsPrinted) {
  for (const char* setting : {"", "printer.out"}) {
    const std::string file = *setting != '\0' ? setting : kDefaultPrinterFile;
    auto out = OpenPrinterOut(setting);
    EXPECT_FALSE(out->TestFailure());
    EXPECT_FALSE(fs::exists(file)) << file << " made before anything was printed";
    EXPECT_TRUE(PrintJob(*out, "job"));
    EXPECT_EQ(Content(file), "job");
  }
}

TEST_F(PrinterSetting, TheEnvironmentVariableNamesTheFile) {
  const std::string path = (folder_ / "printer.out").string();
  ::setenv(kPrinterSettingName, path.c_str(), 1);
  { EXPECT_TRUE(PrintJob(*OpenPrinterOutFromEnvironment(), "\x1B*rB")); }
  ::unsetenv(kPrinterSettingName);
  { EXPECT_TRUE(PrintJob(*OpenPrinterOutFromEnvironment(), "x")); }
  EXPECT_EQ(Content(path), "\x1B*rB");
  EXPECT_EQ(Content(kDefaultPrinterFile), "x");
}

TEST_F(PrinterSetting, UnusableDevicesAreAPrinterSwitchedOff) {
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  fs::create_directory("folder");
  struct Case {
    const char* setting;
    const char* why;
  };
  const std::string missingNode = "/dev/dlx-missing-printer-" + std::to_string(::getpid());
  const Case cases[] = {
      {"missing/folder/LPT1.PRN", "a folder that does not exist"},
      {"folder", "a folder"},
      {"fifo", "a FIFO nobody reads (no hang)"},
      {"/dev/full", "a device that refuses every write"},
      {missingNode.c_str(), "a device node that is not there"},
      {"|", "no command"},
  };
  for (const Case& c : cases) {
    auto out = OpenPrinterOut(c.setting);
    EXPECT_FALSE(PrintJob(*out, "job")) << c.why;
    EXPECT_FALSE(PrintJob(*out, "again")) << c.why;  // stays off, and says so at every test
  }
  EXPECT_FALSE(fs::exists("missing"));
  EXPECT_FALSE(fs::exists(missingNode)) << "a missing device node must not be created";
  fs::remove(missingNode);
}

TEST_F(PrinterSetting, ADeviceNodeIsWrittenAsItIs) {
  auto out = OpenPrinterOut("/dev/null");
  EXPECT_TRUE(PrintJob(*out, std::string(100000, '\x55')));
}

TEST_F(PrinterSetting, ACommandReadsTheJobOnItsInput) {
  const std::string job = std::string("report\r\n") + '\0' + "\x1B*b2W\xFF\x80";
  {
    auto out = OpenPrinterOut("|cat > spooled && echo noise && echo more noise >&2");
    EXPECT_TRUE(PrintJob(*out, job));
    EXPECT_TRUE(PrintJob(*out, job));
  }  // closing waits for the command to finish reading
  EXPECT_EQ(Content("spooled"), job + job);
}

// Each job its own command, started at its first byte: a spooler or dlx_prnview --pdf sees
// each F10 as one job, and a run that prints nothing starts no command.
TEST_F(PrinterSetting, EachJobRunsTheCommandOnceAndNoJobRunsItNever) {
  const char* command = "|f=$(mktemp job.XXXXXX) && cat > \"$f\" && echo \"$f\" >> started";
  {
    auto out = OpenPrinterOut(command);
    out->EndJob();  // nothing printed yet
    EXPECT_TRUE(PrintJob(*out, "report\r\n"));
    EXPECT_TRUE(PrintJob(*out, "more of it\r\n"));
    out->EndJob();
    out->EndJob();
    EXPECT_TRUE(PrintJob(*out, "\x1B*rB"));
    out->EndJob();
    EXPECT_TRUE(PrintJob(*out, "left open at the end"));
  }  // the end of the program ends the last job and waits for the commands
  std::vector<std::string> jobs;
  std::ifstream started("started");
  for (std::string name; std::getline(started, name);) jobs.push_back(Content(name));
  std::sort(jobs.begin(), jobs.end());
  EXPECT_EQ(jobs, (std::vector<std::string>{"\x1B*rB", "left open at the end", "report\r\nmore of it\r\n"}));

  { auto out = OpenPrinterOut(command); }
  { OpenPrinterOut(command)->EndJob(); }
  EXPECT_EQ(Content("started").size(), 3 * std::string("job.XXXXXX\n").size()) << "a command without a job";
}

// A command that ended in the middle of a job, the failure not yet tested (as a report tests
// only after its first lines): the next job goes to a command of its own and gets through.
TEST_F(PrinterSetting, AFailedJobDoesNotStopTheNextOne) {
  auto out = OpenPrinterOut("|head -c 4 > \"$(mktemp job.XXXXXX)\"");
  // Written until the command has gone: the pipe takes bytes until then.
  bool gone = false;
  for (int attempt = 0; attempt < 200 && !gone; ++attempt) {
    gone = !PrintJob(*out, std::string(4096, 'x'));
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(gone);
  out->Write(kLongJob);  // the rest of the report, its failure no longer tested
  out->EndJob();
  EXPECT_TRUE(PrintJob(*out, "next"));
}

// A command that stopped taking its job stops that job only: the next job has a new one.
TEST_F(PrinterSetting, AStalledCommandStopsItsJobAndTheNextJobStartsAfresh) {
  auto out = OpenPrinterOut("|if [ -e stalled ]; then cat > spooled; else touch stalled; exec sleep 3; fi",
                            std::chrono::milliseconds(300));
  EXPECT_FALSE(PrintJob(*out, kLongJob));
  out->EndJob();
  EXPECT_TRUE(PrintJob(*out, "next job"));
  const auto closing = std::chrono::steady_clock::now();
  out.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(2)) << "the stalled one is not waited for";
  EXPECT_EQ(Content("spooled"), "next job");
}

// A spooler that took its whole job is waited for at the end, unless the program ends at once.
TEST_F(PrinterSetting, AnEndAtOnceLeavesBusyCommandsRunning) {
  for (const bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "ending at once" : "ending normally");
    fs::remove("spooled");
    auto out = OpenPrinterOut("|cat > taken; sleep 1; touch spooled");
    EXPECT_TRUE(PrintJob(*out, "a job"));
    out->EndJob();
    if (atOnce) out->LeaveCommandsRunning();
    out.reset();
    EXPECT_EQ(fs::exists("spooled"), !atOnce);
  }
}

TEST_F(PrinterSetting, ACommandThatEndsAtOnceIsAPrinterSwitchedOffNotACrash) {
  struct sigaction before {};
  ::sigaction(SIGPIPE, nullptr, &before);
  auto out = OpenPrinterOut("|exit 0");
  bool failed = false;
  // The pipe takes bytes until the command is gone; then writing breaks it.
  for (int attempt = 0; attempt < 200 && !failed; ++attempt) {
    failed = !PrintJob(*out, std::string(4096, 'x'));
    if (!failed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(failed);
  EXPECT_FALSE(PrintJob(*out, "more"));
  // No SIGPIPE is left pending or ignored behind the program's back.
  sigset_t pending;
  sigemptyset(&pending);
  ::sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  struct sigaction after {};
  ::sigaction(SIGPIPE, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(PrinterSetting, ACommandThatCannotRunIsAPrinterSwitchedOff) {
  auto out = OpenPrinterOut("|/nonexistent/spooler -o raw");
  bool failed = false;
  for (int attempt = 0; attempt < 200 && !failed; ++attempt) {
    failed = !PrintJob(*out, std::string(4096, 'x'));
    if (!failed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(failed);
}

// What the terminal is told once the program ends, the shell's own message going nowhere.
TEST_F(PrinterSetting, ACommandThatFailsIsReportedInOneLine) {
  const struct {
    const char* command;
    int jobs;
    std::string line;
  } cases[] = {
      {"cat > /dev/null", 2, ""},
      {"cat > /dev/null; exit 3", 1,
       "Printer command \"cat > /dev/null; exit 3\" failed on its print job: exit code 3."},
      {"no-such-spooler-dlx -o raw", 2,
       "Printer command \"no-such-spooler-dlx -o raw\" failed on 2 of 2 print jobs: not found (exit code 127)."},
      {"./LPT1.PRN", 1, "Printer command \"./LPT1.PRN\" failed on its print job: it could not be run (exit code 126)."},
      {"if [ -e once ]; then cat >/dev/null; else touch once; kill -9 $$; fi", 3,
       "Printer command \"if [ -e once ]; then cat >/dev/null; else touch once; kill -9 $$; fi\" failed on 1 of 3 "
       "print jobs: killed by signal 9 (Killed)."},
  };
  std::ofstream("LPT1.PRN") << "not a program\n";
  for (const auto& c : cases) {
    auto out = OpenPrinterOut(std::string("|") + c.command);
    for (int job = 0; job < c.jobs; ++job) {
      out->Write("job\r\n");
      out->TestFailure();
      out->EndJob();
      // Each job's command has ended before the next starts, so the order is the jobs'.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    out->Finish();
    EXPECT_EQ(out->FailureLine(), c.line) << c.command;
  }
  EXPECT_EQ(OpenPrinterOut("")->FailureLine(), "");
}

TEST_F(PrinterSetting, APrinterThatTakesNoByteWithinTheLimitIsSwitchedOff) {
  using namespace std::chrono_literals;
  struct Case {
    const char* command;
    std::chrono::milliseconds limit;
    bool delivered;
    const char* why;
  };
  const Case cases[] = {
      {"|sleep 3", 300ms, false, "never reads"},
      {"|sleep 0.3; cat >/dev/null", 3000ms, true, "starts reading within the limit"},
      {"|while [ $(head -c 65536 | wc -c) -gt 0 ]; do sleep 0.05; done", 500ms, true,
       "reads slowly: longer than the limit in all, never that long without a byte"},
  };
  for (const Case& c : cases) {
    auto out = OpenPrinterOut(c.command, c.limit);
    int checks = 0;
    out->SetWaitCheck([&checks] { ++checks; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PrintJob(*out, kLongJob), c.delivered) << c.why;
    EXPECT_GT(checks, 0) << c.why << ": the wait was not watched";
    if (!c.delivered) {
      EXPECT_GE(std::chrono::steady_clock::now() - start, c.limit) << c.why << ": gave up before the limit";
      EXPECT_FALSE(PrintJob(*out, "x")) << "the pipe is still full: the next job fails too";
    }
  }
}

std::atomic<int> endRequested{0};
extern "C" void RecordEndRequest(int signalNumber) { endRequested.store(signalNumber); }

struct EndOfProgram {
  int signalNumber;
};

TEST_F(PrinterSetting, ASignalEndsAWriteThatWaitsForThePrinter) {
  // As the program's own handler does: record, and let interrupted calls restart.
  struct sigaction before {};
  struct sigaction record {};
  record.sa_handler = RecordEndRequest;
  record.sa_flags = SA_RESTART;
  sigemptyset(&record.sa_mask);
  ::sigaction(SIGTERM, &record, &before);
  endRequested.store(0);

  auto out = OpenPrinterOut("|sleep 3", std::chrono::minutes(1));
  out->SetWaitCheck([] {
    if (const int s = endRequested.load(); s != 0) throw EndOfProgram{s};
  });
  // Sent to the process as by `kill`; this thread, the one printing, is the one to take it.
  std::jthread terminator([] {
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &term, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(::getpid(), SIGTERM);
  });
  int ended = 0;
  try {
    out->Write(kLongJob);
  } catch (const EndOfProgram& e) {
    ended = e.signalNumber;
  }
  EXPECT_EQ(ended, SIGTERM);
  const auto closing = std::chrono::steady_clock::now();
  out.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(2))
      << "a command left in the middle of a job is not waited for";
  ::sigaction(SIGTERM, &before, nullptr);
}

}  // namespace
}  // namespace dlx
