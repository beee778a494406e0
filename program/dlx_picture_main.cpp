// dlx_picture: the diagram screens of a joint as PNG pictures, for dlx_calc --png, which
// hands its command line over: the same options, members and batch file, read by the same code.
#include <cstdio>
#include <string>
#include <vector>

#include "core/system/program_exit.h"
#include "core/weld/evaluate_joint.h"
#include "program/diagram_pictures.h"
#include "tools/calc_batch.h"
#include "tools/calc_options.h"
#include "tools/calc_run.h"
#include "tools/calc_session.h"

namespace {

int Fail(const std::string& message) {
  dlx::ReportCalcError(stderr, message);
  return dlx::kCalcExitError;
}

// The pictures of one joint; empty on success, else the message.
std::string DrawJoint(const dlx::CalcSession& session, const std::array<std::string, 3>& members, dlx::WeldSetup setup,
                      const std::string& prefix, int scale) {
  dlx::CalcError error;
  dlx::JointContents contents;
  if (!session.ResolveJoint(members, setup, contents, error)) return error.message;
  const dlx::WeldResult result = dlx::EvaluateJoint(setup);
  const dlx::DiagramPictures pictures = dlx::DrawDiagramPictures(session.Text(), setup, result);
  if (pictures.pictures[0].WidthPx() == 0) return "the diagram screens could not be drawn";
  if (const std::string path = dlx::WriteDiagramPictures(pictures, prefix, scale); !path.empty()) {
    return "cannot write " + path;
  }
  return {};
}

// One set of pictures for each joint of the batch, PREFIX followed by the line number; a line
// that fails is named and the others go on.
int RunBatch(const dlx::CalcSession& session, const dlx::CalcOptions& options) {
  dlx::CalcError error;
  std::optional<dlx::BatchReader> reader = dlx::BatchReader::Open(*options.batchPath, options.separator, error);
  if (!reader) return Fail(error.message);
  dlx::BatchRecord record;
  bool failed = false;
  while (reader->Next(record)) {
    std::array<std::string, 5> given;
    dlx::WeldSetup setup;
    error = {};
    std::string message;
    if (!dlx::ParseBatchRecord(record, options.shareB, options.dilution, given, setup, error)) {
      message = error.message;
    } else {
      message = DrawJoint(session, {given[0], given[1], given[2]}, setup,
                          *options.modes.pngPrefix + std::to_string(record.line), options.modes.scale);
    }
    if (!message.empty()) failed = Fail(reader->Source() + ":" + std::to_string(record.line) + ": " + message) != 0;
  }
  if (reader->Failed()) return Fail("cannot read " + reader->Source());
  return failed ? dlx::kCalcExitError : dlx::kCalcExitOk;
}

int Run(const dlx::CalcOptions& options) {
  dlx::CalcError error;
  // The folder dlx_calc found, found again: the user ran dlx_calc.
  std::optional<dlx::CalcSession> session = dlx::CalcSession::Open(options, error, dlx::UsersWorkingFolder("dlx_calc"));
  if (!session) return Fail(error.message);
  if (options.batchPath) return RunBatch(*session, options);
  dlx::WeldSetup setup;
  setup.shareB = options.shareB;
  setup.dilution = options.dilution;
  const std::string message =
      DrawJoint(*session, options.MembersInCp437(), setup, *options.modes.pngPrefix, options.modes.scale);
  return message.empty() ? dlx::kCalcExitOk : Fail(message);
}

}  // namespace

int main(int argc, char** argv) {
  const dlx::ParsedOptions parsed = dlx::ParseCalcOptions({argv + 1, argv + argc});
  if (!parsed.options || !parsed.options->modes.pngPrefix) {
    return Fail(parsed.options ? "dlx_picture draws for --png only" : parsed.error);
  }
  try {
    return Run(*parsed.options);
  } catch (const dlx::ProgramExit& exit) {
    return exit.Code();
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
