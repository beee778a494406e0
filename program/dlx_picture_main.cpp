// dlx_picture: the diagram screens of a joint as PNG pictures, for dlx_calc --png, which
// hands its command line over: the same options, members and batch file.
#include <cstdio>
#include <string>
#include <vector>

#include "core/system/program_exit.h"
#include "core/text/cp437.h"
#include "core/weld/evaluate_joint.h"
#include "program/diagram_pictures.h"
#include "tools/calc_inputs.h"
#include "tools/calc_options.h"
#include "tools/calc_run.h"
#include "tools/calc_session.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "dlx_calc: %s\n", dlx::Cp437ToUtf8(message).c_str());
  return dlx::kCalcExitError;
}

// The joint of three member arguments; false with `error` set.
bool ResolveJoint(dlx::CalcSession& session, const std::vector<std::string>& members, dlx::WeldSetup& setup,
                  std::string& error) {
  dlx::MaterialSlot* slots[] = {&setup.baseA, &setup.baseB, &setup.filler};
  dlx::CalcError resolveError;
  dlx::Contents contents;
  for (std::size_t m = 0; m < 3; ++m) {
    if (!session.Resolve(static_cast<int>(m), dlx::ArgumentToCp437(members[m]), *slots[m], contents, resolveError)) {
      error = resolveError.message;
      return false;
    }
  }
  return true;
}

int Run(const dlx::CalcOptions& options) {
  dlx::CalcError error;
  std::optional<dlx::CalcSession> session = dlx::CalcSession::Open(options, error);
  if (!session) return Fail(error.message);
  dlx::WeldSetup setup;
  setup.shareB = options.shareB;
  setup.dilution = options.dilution;
  std::string message;
  if (!ResolveJoint(*session, {options.members.begin(), options.members.end()}, setup, message)) return Fail(message);
  const dlx::WeldResult result = dlx::EvaluateJoint(setup);
  const dlx::DiagramPictures pictures = dlx::DrawDiagramPictures(session->Text(), setup, result);
  if (pictures.pictures[0].WidthPx() == 0) return Fail("the diagram screens could not be drawn");
  if (const std::string path = dlx::WriteDiagramPictures(pictures, *options.modes.pngPrefix, options.modes.scale);
      !path.empty()) {
    return Fail("cannot write " + path);
  }
  return dlx::kCalcExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  const dlx::ParsedOptions parsed = dlx::ParseCalcOptions({argv + 1, argv + argc});
  if (!parsed.options || !parsed.options->modes.pngPrefix) {
    return Fail(parsed.options ? "dlx_picture draws for --png only" : parsed.error);
  }
  if (parsed.options->batchPath) return Fail("--png with --batch is not drawn yet");
  try {
    return Run(*parsed.options);
  } catch (const dlx::ProgramExit& exit) {
    return exit.Code();
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
