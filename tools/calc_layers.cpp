/*
 * Computes a joint and its further layers, each pass building on the setup and result the pass
 * before left behind. All records are gathered in one text and written at the end, so a refused
 * call leaves the output empty.
 */
#include "tools/calc_layers.h"

#include <algorithm>
#include <array>

#include "core/weld/weld_layers.h"
#include "tools/calc_inputs.h"
#include "tools/calc_run.h"

namespace dlx {
namespace {

// The result screen offers further layers when both base materials bear one name; dlx_calc
// also takes two equal inline compositions, which carry no name, as one material.
bool SameBaseMaterial(const std::array<std::string, 3>& given, const WeldSetup& setup) {
  return FurtherLayersOffered(setup) || given[0] == given[1];
}

}  // namespace

int RunLayers(const CalcSession& session, const CalcOptions& options, const RecordWriter& writer, std::FILE* out,
              std::string& error) {
  // 0, the value without --layers, runs as one layer.
  const int layers = std::max(options.modes.layers, 1);
  WeldSetup setup;
  setup.shareB = options.shareB;
  setup.dilution = options.dilution;
  std::array<std::string, 3> given = options.MembersInCp437();
  JointContents contents;
  CalcError resolveError;
  if (!session.ResolveJoint(given, setup, contents, resolveError)) {
    error = resolveError.message;
    return kCalcExitError;
  }
  if (layers > 1 && !SameBaseMaterial(given, setup)) {
    error = "--layers above 1 needs the same base material as A and B";
    return kCalcExitError;
  }
  // Equal inline compositions can bear different names; one shared name makes them the same
  // material from here on.
  if (layers > 1) setup.baseB.name = setup.baseA.name;

  const RecordsHeading heading{
      .kind = layers > 1 ? RecordKind::kLayer : RecordKind::kJoint, .leading = {"layer"}, .title = {}};
  std::string text;
  writer.Begin(heading, text);
  CalcResult result;
  for (int layer = 0; layer < layers; ++layer) {
    if (layer > 0) {
      // The index passed starts at 0: the second record gets 0 and a base material named "Layer
      // 1".
      setup = NextLayer(setup, result.evaluation, session.Text(), layer - 1);
      given[0] = given[1] = setup.baseA.name;
    }
    // The contents are taken anew because NextLayer has changed the base materials.
    ComputeJoint(setup, ContentsOf(setup), session.Text(), result, options.Notes());
    const JointLabels labels{given, {setup.baseA.name, setup.baseB.name, setup.filler.name}};
    writer.Joint(heading, {{"layer", static_cast<long>(layer + 1)}}, {result, labels, setup}, text);
  }
  std::fwrite(text.data(), 1, text.size(), out);
  return kCalcExitOk;
}

}  // namespace dlx
