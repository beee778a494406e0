#include "program/interactive.h"

#include "core/weld/weld_result.h"
#include "print/graphics_hard_copy_source.h"
#include "print/hard_copy.h"
#include "print/printed_report.h"
#include "screens/diagrams/diagram_screens.h"
#include "screens/main_form/main_form.h"
#include "screens/materials/material_list.h"
#include "screens/weld/material_scan.h"
#include "screens/weld/result_screen.h"

namespace dlx {

namespace {

MainFormState FormStateFrom(const Configuration& config, const std::array<std::string, 2>& mixRatioTexts) {
  MainFormState state;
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
  ~JointBackToConfiguration() {
    config.jointNames = {state.setup.baseA.name, state.setup.baseB.name, state.setup.filler.name};
    config.shareB = state.setup.shareB;
    config.dilution = state.setup.dilution;
    mixRatioTexts = state.mixRatioTexts;
  }
};

}  // namespace

void RunInteractive(ScreenKit& kit, DiagramGraphics& graphics, const LangText& text, MaterialDatabases& databases,
                    PrinterOut& printer, Configuration& config, std::array<std::string, 2>& mixRatioTexts) {
  MainFormState state = FormStateFrom(config, mixRatioTexts);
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
