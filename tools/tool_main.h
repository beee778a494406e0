#pragma once
// What the two database tools share around their conversion: the console, the fatal error
// report, and the opening of their files.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/system/file.h"
#include "core/system/line_console.h"

namespace dlx {

struct ToolArguments {
  std::string first;              // the file read
  std::string second;             // the file written
  bool append = false;            // a third argument, whatever it says
  bool csv = false;               // --csv: the other file is CSV, not an exchange file
  std::optional<char> separator;  // --separator , or ;
  bool refused = false;           // an option's value was wrong, and the line said so
};

// Writes the empty line and the banner; with fewer than two arguments also the usage lines,
// and then there is nothing to do. The options --csv and --separator C (or --separator=C)
// may stand anywhere; the other arguments are the files and the append word.
std::optional<ToolArguments> StartTool(LineConsole& console, std::string_view tool, std::string_view banner,
                                       std::span<const std::string_view> usage, int argc, char** argv);

// "Converting " or "Convert/Appending ", left open for "Done.".
void AnnounceConversion(LineConsole& console, bool append);

// Runs `body`; a fatal run-time error ends it with the one-line report on standard error
// and the error number as exit code.
int RunWithRunTimeErrorReport(const std::function<int()>& body);

// One line on standard error, after what standard output has so far.
void WriteErrorLine(std::string_view line);

// True when both paths name the same existing file: converting a file onto itself would
// cut away the data being read.
bool SameFile(const File& a, const std::string& pathB);

// Cuts the file written to nothing. An empty one (just created) is left alone: ext4 writes
// a file cut to nothing back to disk at once when it is closed, which costs a large export
// or import a good part of its time.
void EmptyFile(File& file);

// The line for a file held by another program (the lock was refused).
std::string InUseMessage(std::string_view tool, const std::string& path);
// The line for a file that cannot be opened or made, with the reason:
// "dlx_imp: Can't open file BASEMAT.ASC: No such file or directory".
std::string CantOpenMessage(std::string_view tool, const std::string& path, std::string_view reason);
// The reason of a failed open, from its errno value.
std::string OpenErrorReason(int error);
inline constexpr std::string_view kSameFileReason = "it is the file being read";
inline constexpr std::string_view kReadOnlyReason = "it is read-only";

// A regular file without any write permission bit: read-only for its owner, and treated so
// even where the superuser could write it, as the program treats DILUMIX.DFT.
bool IsReadOnlyFile(const std::string& path);

// Nothing was converted: a file is in use or cannot be opened.
inline constexpr int kExitFileInUse = 1;
inline constexpr int kExitCantOpen = 1;

}  // namespace dlx
