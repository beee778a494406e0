#pragma once
// The dilumix program from its command line to its exit code: start-up in its fixed order,
// shut-down, the exit handler ExitCleanup and the fatal run-time error path.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/materials/material_databases.h"
#include "core/text/config_file.h"
#include "core/text/lang_text.h"
#include "core/text/working_folder.h"
#include "platform/pc/emulated_pc.h"
#include "print/printer_out.h"
#include "program/graphics_startup.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

// Everything the run owns, alive from start-up to the exit code.
struct Session {
  explicit Session(EmulatedPc& machine) : pc(machine), kit(machine) {}

  EmulatedPc& pc;
  ScreenKit kit;
  std::unique_ptr<PrinterOut> printer;  // open from the first step to the end
  Configuration config;
  std::array<std::string, 2> mixRatioTexts;
  LangText text;
  std::optional<MaterialDatabases> databases;
  std::uint16_t startTextMode = kTextModeCo80;
  std::string graphicsOption;  // CGA, EGA, VGA, HERC or LOW when it is the only argument

  // ExitCleanup is registered from the first graphics entry until CloseGraphics.
  bool exitCleanupRegistered = false;
  std::function<void()> shutDownGraphics;  // set when graphics are prepared
  // Prepared at start-up; what the diagram screens draw with.
  std::optional<GraphicsStartup> graphics;
  // From the main form on, an end by a signal (SIGTERM, SIGHUP ...) writes the configuration
  // as a normal end would: the user's joint is not lost because the terminal went away.
  bool mainFormRunning = false;
};

// The argument table's test: an argument is accepted when it occurs, case-sensitively,
// within "/P/p/L/lCGAEGAVGAHERCLOW".
bool ArgumentAccepted(std::string_view firstArgument);

void PrintUsage(LineConsole& console);

// Closes whichever database file is open and shuts graphics down.
void ExitCleanup(Session& session);

// Makes the working folder current (see core/text/working_folder.h), unless `args` only ask for
// the usage screen; a per-user folder made just now is named on the console. False after
// the line saying why there is none.
bool EnterWorkingFolder(LineConsole& console, std::span<const std::string> args, const WorkingFolderSettings& settings,
                        const std::string& shippedFolder);

// Runs the program with `args` (without the program name) and returns its exit code.
// TerminationRequested (SIGTERM, SIGHUP ...) passes through after the files are closed, so
// the caller can restore the terminal and die of the signal.
int RunDilumix(EmulatedPc& pc, std::span<const std::string> args);
// The same on a session the caller keeps, to look at it afterwards.
int RunSession(Session& session, std::span<const std::string> args);

}  // namespace dlx
