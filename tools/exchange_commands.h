#pragma once
// The two database tools as functions, for their programs and the fuzz targets of their
// command lines: everything after --version, the console lines, a fatal run-time error
// reported on standard error, the exit code returned.

namespace dlx {

int RunImport(int argc, char** argv);  // dlx_imp
int RunExport(int argc, char** argv);  // dlx_exp

}  // namespace dlx
