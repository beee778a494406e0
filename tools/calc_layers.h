#pragma once
// dlx_calc --layers N A B F: the joint and its further layers as the result screen's F3
// computes them, one record per layer.

#include <cstdio>
#include <string>

#include "tools/calc_options.h"
#include "tools/calc_record_writer.h"
#include "tools/calc_session.h"

namespace dlx {

// The exit code; `error` holds the message of a failure.
int RunLayers(const CalcSession& session, const CalcOptions& options, const RecordWriter& writer, std::FILE* out,
              std::string& error);

}  // namespace dlx
