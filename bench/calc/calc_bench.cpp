// Times dlx_calc's computation without its output: each joint of a batch file evaluated as
// the tool evaluates it, once with reading and resolving the lines and once on joints
// resolved beforehand. usage: calc_bench BATCH.csv  (in a folder dlx_calc can run in)
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/calc_csv.h"
#include "tools/calc_inputs.h"
#include "tools/calc_joint.h"
#include "tools/calc_run.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Joint {
  dlx::WeldSetup setup;
  dlx::JointContents contents;
};

std::vector<Joint> ResolveAll(dlx::CalcSession& session, const std::string& path) {
  std::vector<Joint> joints;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  char line[512];
  while (in != nullptr && std::fgets(line, sizeof line, in) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const auto fields = dlx::SplitCsvRecord(text);
    if (!fields || fields->size() != 5) continue;
    Joint j;
    dlx::CalcError error;
    if (!session.Resolve(0, (*fields)[0], j.setup.baseA, j.contents.A, error) ||
        !session.Resolve(1, (*fields)[1], j.setup.baseB, j.contents.B, error) ||
        !session.Resolve(2, (*fields)[2], j.setup.filler, j.contents.F, error)) {
      continue;
    }
    j.setup.shareB = dlx::ParsePercent((*fields)[3]).value_or(0.5);
    j.setup.dilution = dlx::ParsePercent((*fields)[4]).value_or(0.3);
    joints.push_back(j);
  }
  if (in != nullptr) std::fclose(in);
  return joints;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: calc_bench BATCH.csv\n", stderr);
    return 2;
  }
  const dlx::ParsedOptions parsed = dlx::ParseCalcOptions({"--batch", argv[1]});
  dlx::CalcError error;
  std::optional<dlx::CalcSession> session = dlx::CalcSession::Open(*parsed.options, error);
  if (!session) {
    std::fprintf(stderr, "calc_bench: %s\n", error.message.c_str());
    return 2;
  }

  auto start = std::chrono::steady_clock::now();
  const dlx::BatchCounts counts = dlx::RunBatch(*session, *parsed.options, nullptr, stdout, stderr, error);
  const double batchSeconds = Seconds(start);

  const std::vector<Joint> joints = ResolveAll(*session, argv[1]);
  dlx::CalcResult result;
  long phaseFieldSum = 0;  // keeps the work observable
  start = std::chrono::steady_clock::now();
  for (const Joint& j : joints) {
    dlx::ComputeJoint(j.setup, j.contents, session->Text(), result);
    phaseFieldSum += result.evaluation.phaseField;
  }
  const double computeSeconds = Seconds(start);

  std::printf("batch without output (read, resolve, compute): %ld joints in %.3f s, %.0f joints/s\n", counts.joints,
              batchSeconds, static_cast<double>(counts.joints) / batchSeconds);
  std::printf("computing alone (joints resolved beforehand):   %zu joints in %.3f s, %.0f joints/s (%ld)\n",
              joints.size(), computeSeconds, static_cast<double>(joints.size()) / computeSeconds, phaseFieldSum);
  return 0;
}
