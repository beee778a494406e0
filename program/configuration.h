#pragma once
// DILUMIX.DFT on the disk and the console dialogs that make it: read at the very start of
// start-up (before the language text exists, so the dialogs speak built-in English) and
// written at the end of a dialog and at the normal end of the program.

#include <array>
#include <string>
#include <string_view>

#include "core/system/line_console.h"
#include "core/text/config_file.h"

namespace dlx {

enum class ConfigDialog { kNone, kPrinter, kText };

// "/P" or "/p" asks for the printer dialog, "/L" or "/l" for the text file dialog.
ConfigDialog DialogAskedBy(std::string_view firstArgument);

// Reads the configuration from `path`, running the dialog first when the file is missing or
// `dialog` asks for one; a dialog writes the file anew. Esc in the printer dialog ends the
// program with exit code 0 (ProgramExit) and writes nothing. A non-number on lines 1, 6
// or 7 is the fatal run-time error 106.
Configuration ReadConfiguration(LineConsole& console, ConfigDialog dialog, const std::string& path = kConfigFileName);

// Replaces the file whole (new file, flush, rename), so that a crash or a full disk leaves
// the old or the new file, never a cut one. A failure is a fatal run-time error. A file
// that is read-only is left as it is: false then, and the caller shows NotSavedLine.
bool WriteConfiguration(const Configuration& config, const std::string& path = kConfigFileName);
std::string NotSavedLine(const std::string& path = kConfigFileName);

// The ratio fields' texts as the main form shows them: shareB, then dilution.
std::array<std::string, 2> MixRatioTexts(const Configuration& config);

}  // namespace dlx
