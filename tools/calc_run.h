#pragma once
// dlx_calc from its arguments to its exit code: 0 for computed joints (also outside ones),
// 2 for a usage error, a name not found, a bad composition or ratio, a file not read.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/calc_options.h"
#include "tools/calc_record_writer.h"
#include "tools/calc_session.h"

namespace dlx {

inline constexpr int kCalcExitOk = 0;
inline constexpr int kCalcExitError = 2;

// `findFolder` finds the working folder (see CalcSession::Open); --version names `versionText`.
int RunCalc(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, const FolderFinder& findFolder = {},
            const char* versionText = "");

// One line "dlx_calc: MESSAGE" on `err`, a message of several lines made one.
void ReportCalcError(std::FILE* err, const std::string& message);

struct BatchCounts {
  long joints = 0;  // lines computed
  long failed = 0;  // lines that could not be computed
};

// Evaluates every line of the batch file (standard input for "-") on options.threads
// worker threads, the results in the order of the lines and the same bytes for any number
// of threads; without a writer it computes without formatting anything (for measuring). A line that
// fails gets an error record in its place and a message on `err`; the others go on. A
// database that cannot be read ends the batch after the lines before it (`fatal`).
BatchCounts RunBatch(const CalcSession& session, const CalcOptions& options, const RecordWriter* writer, std::FILE* out,
                     std::FILE* err, CalcError& fatal);

}  // namespace dlx
