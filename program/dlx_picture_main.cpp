// dlx_picture: the diagram screens of a joint as PNG pictures, for dlx_calc --png, which
// hands its command line over: the same options, members and batch file.
#include <cstdio>
#include <string>
#include <vector>

#include "core/system/program_exit.h"
#include "core/text/cp437.h"
#include "core/weld/evaluate_joint.h"
#include "program/diagram_pictures.h"
#include "tools/calc_csv.h"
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

// The pictures of one joint; empty on success, else the message.
std::string DrawJoint(dlx::CalcSession& session, const std::vector<std::string>& members, dlx::WeldSetup setup,
                      const std::string& prefix, int scale) {
  std::string message;
  if (!ResolveJoint(session, members, setup, message)) return message;
  const dlx::WeldResult result = dlx::EvaluateJoint(setup);
  const dlx::DiagramPictures pictures = dlx::DrawDiagramPictures(session.Text(), setup, result);
  if (pictures.pictures[0].WidthPx() == 0) return "the diagram screens could not be drawn";
  if (const std::string path = dlx::WriteDiagramPictures(pictures, prefix, scale); !path.empty()) {
    return "cannot write " + path;
  }
  return {};
}

// One set of pictures for each line A,B,F[,shareB,dilution], PREFIX followed by the line
// number; a line that fails is named and the others go on.
int RunBatch(dlx::CalcSession& session, const dlx::CalcOptions& options) {
  const std::string& path = *options.batchPath;
  std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (in == nullptr) return Fail("cannot read " + path);
  dlx::CsvRecordReader reader(in);
  std::string record;
  std::vector<std::string> fields;
  bool failed = false;
  bool first = true;
  while (reader.Next(record, fields)) {
    if (dlx::IsBatchRemark(record)) continue;
    const bool header = first && !reader.TooLong() && dlx::IsBatchHeader(fields);
    first = false;
    if (header) continue;
    const std::string where = path + ":" + std::to_string(reader.FirstLine()) + ": ";
    dlx::WeldSetup setup;
    setup.shareB = options.shareB;
    setup.dilution = options.dilution;
    std::string message;
    if (fields.size() != 3 && fields.size() != 5) message = "expected 5 fields A,B,F,shareB,dilution";
    for (std::size_t r = 3; message.empty() && r < fields.size(); ++r) {
      const std::optional<double> fraction = dlx::ParsePercent(fields[r]);
      if (!fraction) message = "\"" + fields[r] + "\": not a per cent from 0 to 100";
      (r == 3 ? setup.shareB : setup.dilution) = fraction.value_or(0);
    }
    if (message.empty()) {
      message = DrawJoint(session, {fields.begin(), fields.begin() + 3}, setup,
                          *options.modes.pngPrefix + std::to_string(reader.FirstLine()), options.modes.scale);
    }
    if (!message.empty()) failed = Fail(where + message) != 0;
  }
  if (in != stdin) std::fclose(in);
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
  const std::string message = DrawJoint(*session, {options.members.begin(), options.members.end()}, setup,
                                        *options.modes.pngPrefix, options.modes.scale);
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
