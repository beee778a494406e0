#pragma once
// Report text from the printer stream, made fit for a Linux terminal.

#include <string>
#include <string_view>

namespace dlx {

// Code page 437 as UTF-8, CR LF as LF; a lone CR and the control bytes other than tab, line
// feed and form feed are dropped, so no byte of the stream reaches the terminal as a command.
std::string ReportTextForTerminal(std::string_view bytes);

}  // namespace dlx
