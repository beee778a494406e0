// dilumix: weld metal prediction for stainless and dissimilar joints.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/system/program_exit.h"
#include "core/system/shipped_data.h"
#include "dlx_version.h"
#include "platform/terminal/signal_watch.h"
#include "platform/terminal/terminal_pc.h"
#include "program/display_choice.h"
#include "program/startup.h"

int main(int argc, char** argv) {
  dlx::UseUtf8Locale();
  dlx::SignalWatch::Install();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("dilumix (Dilumix) %s\n", DLX_VERSION_TEXT);
    return 0;
  }
  int code = 0;
  int dyingSignal = 0;
  {
    const std::unique_ptr<dlx::EmulatedPc> display = dlx::OpenChosenDisplay();
    if (!display) return 1;
    dlx::EmulatedPc& pc = *display;
    try {
      if (dlx::EnterWorkingFolder(pc.Console(), args, dlx::WorkingFolderSettings::FromEnvironment(),
                                  dlx::ShippedDataFolder())) {
        code = dlx::RunDilumix(pc, args);
      } else {
        code = 1;
      }
    } catch (const dlx::TerminationRequested& t) {
      dyingSignal = t.Signal();
    } catch (const dlx::ProgramExit& e) {  // Ctrl-Break while the fatal error line was written
      code = e.Code();
    } catch (const std::exception& e) {
      // A fault of the program itself: still leave the terminal as it was found.
      pc.EndFullScreen();
      std::fprintf(stderr, "dilumix: internal error: %s\n", e.what());
      code = 1;
    }
  }  // the terminal is restored here, before the signal ends the process
  if (dyingSignal != 0) dlx::SignalWatch::DieBy(dyingSignal);
  return code;
}
