#include "program/configuration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <vector>

#include "core/system/file.h"
#include "core/system/program_exit.h"
#include "core/system/run_time_error.h"
#include "core/text/text_lines.h"
#include "platform/pc/pc_keys.h"

namespace dlx {

namespace {

constexpr std::size_t kNameLength = 80;
constexpr std::size_t kReadBufferBytes = 4096;
// Dots wide of ThinkJet choices 1 and 2, then dots per inch of choices 1 to 3.
constexpr std::array<int, 5> kResolutions = {640, 1280, 100, 150, 300};

// The file's settings, or nothing when it cannot be opened (missing, no permission): the
// dialog then makes a new one. Only its first seven lines are read. A folder, FIFO or device
// in its place is refused with a line: a FIFO would hold the start for good, and the dialog's
// new file would replace it.
std::optional<Configuration> ReadFile(LineConsole& console, const std::string& path) {
  std::optional<File> file = File::OpenRegular(path, OpenMode::kRead);
  if (!file && (errno == kNotRegularFile || errno == EISDIR)) {
    console.WriteLine("Error: " + path + " is " + (errno == EISDIR ? "a folder" : "not a regular file") +
                      ", not the configuration file.");
    throw ProgramExit(1);
  }
  if (!file) return std::nullopt;
  TextLines lines(*file, kReadBufferBytes);
  return ParseConfiguration(lines);
}

void AskTextFileName(LineConsole& console, Configuration& config) {
  console.Write("Please input filename for Text: ");
  config.textFileName = console.ReadLine(kNameLength);
}

// Keys until Esc or one of `digits`; Esc ends the program without writing anything.
char ReadChoice(LineConsole& console, std::string_view digits) {
  for (;;) {
    const char key = console.ReadKey();
    if (key == KeyEsc) {
      console.WriteLine("Exit");
      throw ProgramExit(0);
    }
    if (digits.find(key) != std::string_view::npos) {
      console.WriteLine(std::string(1, key));
      return key;
    }
  }
}

void ShowCurrentPrinter(LineConsole& console, const Configuration& config) {
  console.WriteLine("Dilumix: V2.3.1 -- Configure Printer");
  console.WriteLine("");
  console.WriteLine("Current Printer defined is " + std::string(PrinterName(config.printerType)));
  const int choice = config.printerResolution;
  if (config.printerType == 1 && choice >= 1 && choice <= 2) {
    console.WriteLine("Resolution is " + std::to_string(kResolutions[static_cast<std::size_t>(choice - 1)]) +
                      " [dots wide]");
  } else if ((config.printerType == 2 || config.printerType == 3) && choice >= 1 && choice <= 3) {
    console.WriteLine("Resolution is " + std::to_string(kResolutions[static_cast<std::size_t>(choice) + 1]) +
                      " [dots/inch]");
  }
}

void PrinterDialog(LineConsole& console, Configuration& config, bool fileOpened) {
  console.WriteLine("");
  if (!fileOpened) {
    console.WriteLine("Dilumix: V2.3.1 -- Configure.");
    console.WriteLine("");
    AskTextFileName(console, config);
  }
  console.WriteLine("");
  console.WriteLine("Available printers:");
  console.WriteLine("");
  for (int n = 1; n <= 4; ++n) {
    console.WriteLine("       " + std::to_string(n) + ".      " + std::string(PrinterName(n - 1)));
  }
  console.WriteLine("");
  console.WriteLine(std::string("      ESC      ") + "Exit");
  console.WriteLine("");
  console.Write("Select Printer Type ? ");
  const char type = ReadChoice(console, "1234");
  config.printerType = type - '1';
  if (type == '1') return;  // the Proprinter has one resolution; the old choice stays
  console.WriteLine("");
  if (type == '2') {
    console.Write("Select Resolution (1. 640, 2. 1280 [dots wide]) ? ");
    config.printerResolution = ReadChoice(console, "12") - '0';
  } else {
    console.Write("Select Resolution (1. 100, 2. 150, 3. 300 [dots/inch]) ? ");
    config.printerResolution = ReadChoice(console, "123") - '0';
  }
}

// Write permission is what makes a file read-only for its owner too, so the bits count even
// where access() would let the superuser through.
bool IsReadOnly(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

ConfigDialog DialogAskedBy(std::string_view firstArgument) {
  if (firstArgument == "/P" || firstArgument == "/p") return ConfigDialog::kPrinter;
  if (firstArgument == "/L" || firstArgument == "/l") return ConfigDialog::kText;
  return ConfigDialog::kNone;
}

Configuration ReadConfiguration(LineConsole& console, ConfigDialog dialog, const std::string& path) {
  // What a run killed while it wrote the file left beside it.
  RemoveStaleTemporaries(path);
  const std::optional<Configuration> read = ReadFile(console, path);
  if (read && dialog == ConfigDialog::kNone) return *read;
  Configuration config;
  if (!read) {
    console.WriteLine("Can't find configuration file DILUMIX.DFT");
    PrinterDialog(console, config, false);
  } else if (dialog == ConfigDialog::kText) {
    config = *read;
    console.WriteLine("Dilumix: V2.3.1 -- Configure Text");
    console.WriteLine("");
    console.WriteLine("Current Text filename is " + config.textFileName);
    console.WriteLine("");
    AskTextFileName(console, config);
    console.WriteLine("");
  } else {
    config = *read;
    ShowCurrentPrinter(console, config);
    PrinterDialog(console, config, true);
  }
  if (!WriteConfiguration(config, path)) console.WriteLine(NotSavedLine(path));
  return config;
}

bool WriteConfiguration(const Configuration& config, const std::string& path) {
  if (IsReadOnly(path)) return false;
  const std::string text = FormatConfiguration(config);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (const ReplaceResult r = ReplaceFileContents(path, bytes, std::nullopt); r.error != 0) {
    ThrowIoError(r.error, IoDirection::kWrite);
  }
  return true;
}

std::string NotSavedLine(const std::string& path) { return "Settings not saved: " + path + " is read-only."; }

std::array<std::string, 2> MixRatioTexts(const Configuration& config) {
  return {MixRatioText(config.shareB), MixRatioText(config.dilution)};
}

}  // namespace dlx
