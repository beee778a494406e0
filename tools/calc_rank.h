#pragma once
// dlx_calc --rank A B: every filler of the filler database for the joint, best first.

#include <cstdio>
#include <string>

#include "tools/calc_options.h"
#include "tools/calc_record_writer.h"
#include "tools/calc_session.h"

namespace dlx {

// The exit code; `error` holds the message of a failure.
int RunRank(const CalcSession& session, const CalcOptions& options, const RecordWriter& writer, std::FILE* out,
            std::string& error);

}  // namespace dlx
