#pragma once
// What the tests of dlx_prnview by its command line share: printer streams of hard copies,
// and a scratch folder to run the built tool in.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "print/fake_screen.h"
#include "print/hard_copy.h"
#include "print/memory_printer.h"
#include "testing/scratch_folder.h"
#include "testing/source_tree.h"

namespace dlx {

// What the printer receives for a hard copy of `screen`, which stays as it was.
inline std::string HardCopyOf(const testing_support::FakeScreen& screen, int type, int resolution) {
  MemoryPrinter printer;
  testing_support::FakeScreen copy = screen;
  PrintHardCopy(copy, printer, PrinterConfig{type, resolution});
  return printer.Received();
}

class PrnViewCommand : public testing::Test {
 protected:
  explicit PrnViewCommand(const char* scratchName) : scratch_(scratchName) {}

  void Put(const std::string& name, const std::string& bytes) const {
    testing_support::WriteFileBytes(folder_ / name, bytes);
  }
  std::string Get(const std::string& name) const { return testing_support::ReadFileBytes(folder_ / name); }
  // Runs a shell command line in the folder, standard output to `output`; returns its exit code.
  int Run(const std::string& commandLine, const std::string& output = "out.txt") const {
    const std::string full = "cd '" + folder_.string() + "' && " + commandLine + " > " + output + " 2> err.txt";
    const int status = std::system(full.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Appended: a literal + std::string trips GCC 12's false -Wrestrict at -O3 (bug 105329).
  std::string Tool() const { return std::string("'").append(tool_.string()).append("'"); }

  testing_support::ScratchFolder scratch_;
  const std::filesystem::path folder_ = scratch_.Path();
  const std::filesystem::path tool_ = testing_support::BuildTree() / "print" / "dlx_prnview";
};

}  // namespace dlx
