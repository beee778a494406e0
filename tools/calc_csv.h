#pragma once
// CSV with the usual quoting: a field in double quotes may hold commas, line ends and
// doubled quotes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dlx {

// The fields of one record; std::nullopt while a quoted field is still open at the end,
// so that the caller can join the next line and try again.
std::optional<std::vector<std::string>> SplitCsvRecord(std::string_view record);

// The field as written to a CSV line, quoted when it has to be.
void AppendCsvField(std::string_view field, std::string& out);

}  // namespace dlx
