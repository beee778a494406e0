// Seeds for the printer-stream fuzz targets, made by the drivers themselves: a small screen as
// hard copy in each printer language and resolution, a report of a joint in the shipped
// English text, and a job that mixes them with a copy cut off by a failing printer.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/weld/evaluate_joint.h"
#include "core/weld/result_texts.h"
#include "print/fake_screen.h"
#include "print/hard_copy.h"
#include "print/memory_printer.h"
#include "print/printed_report.h"

namespace {

using dlx::testing_support::FakeScreen;

std::string HardCopyOf(FakeScreen& screen, int type, int resolution) {
  dlx::MemoryPrinter printer;
  dlx::PrintHardCopy(screen, printer, dlx::PrinterConfig{type, resolution});
  return printer.Received();
}

std::string ReportOf(const std::string& langPath) {
  std::ifstream in(langPath, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const std::optional<dlx::LangText> text = dlx::ParseLangText(bytes);
  if (!text) return {};
  dlx::WeldSetup setup;
  setup.baseA.name = "1.4301";
  setup.baseA.composition.Set(dlx::Element::kC, 0.04);
  setup.baseA.composition.Set(dlx::Element::kCr, 18.2);
  setup.baseA.composition.Set(dlx::Element::kNi, 9.1);
  setup.baseA.composition.Set(dlx::Element::kN, 600);
  setup.baseB.name = "S235";
  setup.baseB.composition.Set(dlx::Element::kC, 0.17);
  setup.baseB.composition.Set(dlx::Element::kMn, 1.4);
  setup.filler.name = "ER309L";
  setup.filler.composition.Set(dlx::Element::kC, 0.02);
  setup.filler.composition.Set(dlx::Element::kCr, 23.5);
  setup.filler.composition.Set(dlx::Element::kNi, 13.5);
  const dlx::WeldResult result = dlx::EvaluateJoint(setup);
  dlx::MemoryPrinter printer;
  dlx::PrintReport(printer, *text, setup, result, dlx::ResultTextsOf(result, *text));
  return printer.Received();
}

bool Put(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

// prn_seeds FOLDER ENGLISH.TXT
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: prn_seeds FOLDER LANGUAGE-FILE\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  const int choices[][2] = {{0, 1}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}};
  for (const auto& [type, resolution] : choices) {
    FakeScreen screen(40, 24);
    screen.FillPattern(static_cast<unsigned>(type * 4 + resolution));
    const std::string name = "/copy-" + std::to_string(type) + "-" + std::to_string(resolution) + ".prn";
    if (!Put(folder + name, HardCopyOf(screen, type, resolution))) ok = false;
  }
  const std::string report = ReportOf(argv[2]);
  if (report.empty() || !Put(folder + "/report.prn", report)) ok = false;
  FakeScreen screen(40, 24);  // the printed area leaves out two text lines at the bottom
  screen.FillPattern(7);
  dlx::MemoryPrinter failing(6 + 14 + 3 * 11, dlx::MemoryPrinter::AfterFailure::kStaysOff);
  dlx::PrintHardCopy(screen, failing, dlx::PrinterConfig{3, 1});
  const std::string job = report.substr(0, 300) + HardCopyOf(screen, 0, 1) + failing.Received() +
                          HardCopyOf(screen, 2, 3) + "\x0C" + HardCopyOf(screen, 1, 2);
  if (!Put(folder + "/job.prn", job)) ok = false;
  return ok ? 0 : 1;
}
