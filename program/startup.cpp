#include "program/startup.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/system/program_exit.h"
#include "core/system/run_time_error.h"
#include "core/text/text_slots.h"
#include "platform/terminal/signal_watch.h"
#include "program/configuration.h"
#include "program/interactive.h"
#include "screens/kit/cursor.h"

namespace dlx {

namespace {

constexpr std::string_view kAcceptedArguments = "/P/p/L/lCGAEGAVGAHERCLOW";

bool Is40Columns(std::uint16_t mode) { return (mode & 0xFF) == kTextModeBw40 || (mode & 0xFF) == kTextModeCo40; }
bool IsMonochrome(std::uint16_t mode) { return (mode & 0xFF) == kTextModeBw80 || (mode & 0xFF) == kTextModeMono; }

std::string GraphicsOption(std::span<const std::string> args) {
  if (args.size() != 1) return {};
  for (const char* option : {"CGA", "EGA", "VGA", "HERC", "LOW"}) {
    if (args[0] == option) return option;
  }
  return {};
}

// A language file is shared text, not a trusted setting: the databases it names are files of
// the working folder, never a path to some other file the program would rewrite.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

void RefuseDatabaseNames(LineConsole& console, const LangText& text) {
  for (const std::string& name : {text.BaseDbName(), text.FillerDbName()}) {
    if (PlainFileName(name)) continue;
    console.WriteLine("Can't open database file " + name +
                      ": the language file may only name a file in the working folder.");
    throw ProgramExit(1);
  }
}

DatabaseSetup SetupFrom(const LangText& text) {
  return {text.BaseDbName(), text.FillerDbName(), text.Slot(text_slot::kCreateDatabaseBefore),
          text.Slot(text_slot::kCreateDatabaseAfter), text.YesNoKeys()};
}

// Start-up up to the loaded tables; false when the usage screen ended the run.
bool StartUp(Session& s, std::span<const std::string> args) {
  LineConsole& console = s.pc.Console();
  s.printer = OpenPrinterOutFromEnvironment();
  s.printer->SetWaitCheck([&pc = s.pc] { pc.CheckBreak(); });
  if (!args.empty() && !ArgumentAccepted(args[0])) {
    PrintUsage(console);
    return false;
  }
  s.config = ReadConfiguration(console, args.empty() ? ConfigDialog::kNone : DialogAskedBy(args[0]));
  s.mixRatioTexts = MixRatioTexts(s.config);
  s.text = LoadLangText(console, s.config.textFileName);
  s.kit.SetYesNoKeys(s.text.YesNoKeys());
  console.WriteLine(s.text.Slot(text_slot::kLanguageLine));
  s.startTextMode = s.pc.StartTextMode();
  if (Is40Columns(s.startTextMode)) {
    const std::string why = s.pc.NarrowTextModeLine();
    console.WriteLine(why.empty() ? s.text.Slot(text_slot::kNeeds80Columns) : why);
    throw ProgramExit(1);
  }
  s.kit.SetStartCursorShape(GetCursorShape(s.kit));
  if (IsMonochrome(s.startTextMode)) s.kit.UseMonochromeAttributes();
  // One text screen serves colour and monochrome alike, so TextScreen needs no choosing.
  s.graphicsOption = GraphicsOption(args);
  s.graphics.emplace(s.pc, s.exitCleanupRegistered);
  s.graphics->Prepare(s.graphicsOption);
  s.shutDownGraphics = [&s] { s.graphics->ShutDown(); };
  RefuseDatabaseNames(console, s.text);
  s.databases = OpenDatabases(console, SetupFrom(s.text));
  LoadTables(console, *s.databases);
  return true;
}

void CloseGraphics(Session& s) {
  if (s.graphics) s.graphics->CloseGraphics();
}

void ShutDown(Session& s) {
  s.databases->Close();
  CloseGraphics(s);
  s.pc.Screen().GotoXY(1, kScreenRows);
  const bool saved = WriteConfiguration(s.config);
  ShowCursor(s.kit);
  s.pc.EndFullScreen();
  if (!saved) s.pc.Console().WriteLine(NotSavedLine());
}

// Esc on the splash screen: the files closed and graphics gone, but the configuration is not
// written.
void ShutDownFromSplash(Session& s) {
  s.databases->Close();
  CloseGraphics(s);
  s.pc.Screen().GotoXY(1, kScreenRows);
  s.pc.EndFullScreen();
}

void RunExitCleanupIfRegistered(Session& s) {
  if (!s.exitCleanupRegistered) return;
  s.exitCleanupRegistered = false;
  ExitCleanup(s);
}

// An end at once: a print command busy with its job is not waited for.
void LeavePrintsRunning(Session& s) {
  if (s.printer) s.printer->LeaveCommandsRunning();
}

int FatalError(Session& s, int code) {
  RunExitCleanupIfRegistered(s);
  // The line goes to the console after graphics and the full screen are gone, so it stays.
  s.pc.EndFullScreen();
  s.pc.Console().WriteLine(RunTimeErrorReport(code));
  return code;
}

// Once the main form was reached, the settings and the joint are saved however the run ends.
void KeepTheJoint(Session& s) {
  if (!s.mainFormRunning) return;
  try {
    if (s.databases) s.databases->Close();
    if (!WriteConfiguration(s.config)) {
      s.pc.EndFullScreen();
      s.pc.Console().WriteLine(NotSavedLine());
    }
  } catch (const RunTimeError& e) {
    s.pc.EndFullScreen();
    s.pc.Console().WriteLine(RunTimeErrorReport(e.Code()));
  }
}

}  // namespace

bool ArgumentAccepted(std::string_view firstArgument) {
  return kAcceptedArguments.find(firstArgument) != std::string_view::npos;
}

void PrintUsage(LineConsole& console) {
  for (const char* line : {
           "Dilumix: V2.3.1 -- Language support option.",
           "",
           "Dilumix for Linux, by the Dilumix team.",
           "",
           "usage: dilumix [option]",
           "",
           "options:",
           "",
           "     /P:     Configure printer definition",
           "     /L:     Configure filename for Text/Language",
           "    CGA:     Select CGA graphics",
           "    EGA:     Select EGA graphics",
           "   HERC:     Select Hercules graphics",
           "    LOW:     Select the lowest resolution for your display",
           "",
       }) {
    console.WriteLine(line);
  }
}

bool EnterWorkingFolder(LineConsole& console, std::span<const std::string> args, const WorkingFolderSettings& settings,
                        const std::string& shippedFolder) {
  if (!args.empty() && !ArgumentAccepted(args[0])) return true;
  const WorkingFolder folder = FindWorkingFolder(settings, shippedFolder);
  if (!folder.error.empty()) {
    std::fprintf(stderr, "dilumix: %s\n", folder.error.c_str());
    return false;
  }
  if (::chdir(folder.path.c_str()) != 0) {
    std::fprintf(stderr, "dilumix: %s: %s\n", folder.path.c_str(), std::strerror(errno));
    return false;
  }
  if (folder.created) console.WriteLine(CreatedFolderMessage("dilumix", folder.path));
  return true;
}

void ExitCleanup(Session& s) {
  if (s.databases) s.databases->Close();
  if (s.shutDownGraphics) s.shutDownGraphics();
}

int RunDilumix(EmulatedPc& pc, std::span<const std::string> args) {
  Session s(pc);
  return RunSession(s, args);
}

namespace {

// No text slot tells of a failed printer command, so it is said once the program has ended:
// after the full screen, in one line, with the exit code as it was.
void ReportPrinting(Session& s) {
  if (!s.printer) return;
  s.printer->Finish();
  if (const std::string line = s.printer->FailureLine(); !line.empty()) {
    s.pc.EndFullScreen();
    s.pc.Console().WriteLine(line);
  }
}

int RunSteps(Session& s, std::span<const std::string> args) {
  EmulatedPc& pc = s.pc;
  try {
    if (!StartUp(s, args)) return 0;
    if (ShowSplash(*s.graphics, s.pc, s.text)) {
      ShutDownFromSplash(s);
      return 0;
    }
    s.mainFormRunning = true;
    RunInteractive(s.kit, *s.graphics, s.text, *s.databases, *s.printer, s.config, s.mixRatioTexts);
    s.mainFormRunning = false;
    ShutDown(s);
    return 0;
  } catch (const ProgramExit& e) {
    LeavePrintsRunning(s);
    RunExitCleanupIfRegistered(s);
    pc.EndFullScreen();
    return e.Code();
  } catch (const RunTimeError& e) {
    return FatalError(s, e.Code());
  } catch (const std::bad_alloc&) {
    return FatalError(s, static_cast<int>(RunTimeErrorCode::kHeapOverflow));
  } catch (const ConsoleInputEnded& e) {
    // Nobody is left to answer a prompt: a refused start-up, not a wait for ever. A closed
    // terminal ends its input before its SIGHUP arrives, so the joint is kept here as well.
    LeavePrintsRunning(s);
    RunExitCleanupIfRegistered(s);
    KeepTheJoint(s);
    pc.EndFullScreen();
    std::fprintf(stderr, "dilumix: %s\n", e.what());
    return 1;
  } catch (const TerminationRequested&) {
    LeavePrintsRunning(s);
    RunExitCleanupIfRegistered(s);
    KeepTheJoint(s);
    throw;
  }
}

}  // namespace

int RunSession(Session& s, std::span<const std::string> args) {
  const int code = RunSteps(s, args);
  ReportPrinting(s);
  return code;
}

}  // namespace dlx
