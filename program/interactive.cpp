/*
 * Runs the main form on a joint taken from the configuration and copies the joint back when the
 * run ends. RunInteractive builds one form state, then wraps the diagrams, report, notes and
 * material screens in callbacks that work on that state by reference. RunMainForm gets these
 * callbacks, so a material chosen in a list lands directly in the joint the form holds. The notes
 * conditions take a separate path, through a settings file of their own.
 */
#include "program/interactive.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/system/file.h"
#include "core/weld/notes_settings.h"
#include "core/weld/weld_result.h"
#include "print/graphics_hard_copy_source.h"
#include "print/hard_copy.h"
#include "print/printed_report.h"
#include "screens/diagrams/diagram_screens.h"
#include "screens/main_form/main_form.h"
#include "screens/materials/material_list.h"
#include "screens/weld/material_scan.h"
#include "screens/weld/notes_screen.h"
#include "screens/weld/result_screen.h"

namespace dlx {

namespace {

MainFormState FormStateFrom(const Configuration& config, const std::array<std::string, 2>& mixRatioTexts) {
  MainFormState state;
  // The slots run base A, base B, filler; the write-back uses the same order, and changing one
  // side alone would swap names between runs.
  state.setup.baseA.name = config.jointNames[0];
  state.setup.baseB.name = config.jointNames[1];
  state.setup.filler.name = config.jointNames[2];
  state.setup.shareB = config.shareB;
  state.setup.dilution = config.dilution;
  state.mixRatioTexts = mixRatioTexts;
  return state;
}

// Also on the way out of an end by signal, so the joint the user typed is what gets written.
struct JointBackToConfiguration {
  const MainFormState& state;
  Configuration& config;
  std::array<std::string, 2>& mixRatioTexts;
  // Runs on a normal return and while an exception unwinds, so RunSteps finds the edited joint in
  // the configuration before ShutDown or KeepTheJoint writes it.
  ~JointBackToConfiguration() {
    config.jointNames = {state.setup.baseA.name, state.setup.baseB.name, state.setup.filler.name};
    config.shareB = state.setup.shareB;
    config.dilution = state.setup.dilution;
    mixRatioTexts = state.mixRatioTexts;
  }
};

// The notes screen's conditions: what the file holds, the defaults where it holds nothing.
PreheatConditions ReadNotesSettings() {
  std::optional<File> file = File::OpenRegular(kNotesSettingsFileName, OpenMode::kRead);
  if (!file) return {};
  std::array<std::uint8_t, 4096> buffer{};
  std::size_t got = 0;
  // A failed read counts as no file; otherwise just the got bytes are parsed, not the zeros behind
  // them.
  if (file->Read(buffer, got) != 0) return {};
  return ParseNotesSettings({reinterpret_cast<const char*>(buffer.data()), got});
}

// A folder where the file cannot be written keeps the values for this run only: they are
// a convenience, and the program goes on without a word as for a failed print.
void WriteNotesSettings(const PreheatConditions& conditions) {
  const std::string text = FormatNotesSettings(conditions);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  ReplaceFileContents(kNotesSettingsFileName, bytes, std::nullopt);
}

}  // namespace

void RunInteractive(ScreenKit& kit, DiagramGraphics& graphics, const LangText& text, MaterialDatabases& databases,
                    PrinterOut& printer, Configuration& config, std::array<std::string, 2>& mixRatioTexts) {
  MainFormState state = FormStateFrom(config, mixRatioTexts);
  // Must stay declared after state: locals are destroyed in reverse order, so the copy back still
  // reads a living state.
  const JointBackToConfiguration writeBack{state, config, mixRatioTexts};
  const HardCopyAction hardCopy = [&] {
    GraphicsHardCopySource screen(graphics.Adapter());
    PrintHardCopy(screen, printer, {config.printerType, config.printerResolution});
    printer.EndJob();
  };
  ResultScreenActions resultActions;
  resultActions.showDiagrams = [&](const WeldSetup& shown, const WeldResult& evaluated) {
    ClassicScreen(kit.Pc(), graphics, text, shown, evaluated, hardCopy);
  };
  resultActions.printReport = [&](const WeldSetup& shown, const WeldResult& evaluated, const ResultTexts& texts) {
    PrintReport(printer, text, shown, evaluated, texts);
    printer.EndJob();
  };
  // Read once and kept outside the callback, so conditions edited in the notes screen are still
  // there when it is opened again.
  PreheatConditions conditions = ReadNotesSettings();
  resultActions.showNotes = [&](const WeldSetup& shown, const WeldResult& evaluated) {
    // ShowWeldNotes gets conditions by reference; this copy shows afterwards whether anything
    // changed, and an unchanged set leaves the file alone.
    const PreheatConditions before = conditions;
    ShowWeldNotes(kit, text, shown, evaluated, conditions, [&](const std::vector<std::string>& lines) {
      for (const std::string& line : lines) printer.WriteLine(line);
      printer.TestFailure();
      printer.EndJob();
    });
    if (!(conditions == before)) WriteNotesSettings(conditions);
  };
  // The callbacks hold references to locals of this function, so they must not be called after it
  // returns.
  const MainFormScreens screens{
      [&] { RunWeldLayers(kit, text, databases, state.setup, resultActions); },
      [&](MaterialRole role) {
        MaterialList(kit, text, databases, role, SlotFor(state.setup, role), state.materialPicked);
      },
      [&](MaterialRole role) { ScanMaterials(kit, text, databases, state.setup, role, state.materialPicked); },
  };
  RunMainForm(kit, text, databases, state, screens);
}

}  // namespace dlx
