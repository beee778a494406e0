#include "tools/calc_csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dlx {
namespace {

using Fields = std::vector<std::string>;

TEST(SplitCsvRecord, QuotedFieldsKeepCommasQuotesAndLineEnds) {
  struct Case {
    std::string record;
    Fields fields;
  };
  const std::vector<Case> cases = {
      {"1.4301,1.4571,19 9 L,50,30", {"1.4301", "1.4571", "19 9 L", "50", "30"}},
      {"\"C=0.02,Cr=18\",B,F", {"C=0.02,Cr=18", "B", "F"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"\"two\nlines\",x", {"two\nlines", "x"}},
      {"a,,", {"a", "", ""}},
      {"", {""}},
      {"a\"b\",c", {"ab", "c"}},  // a quote inside a field opens quoting there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const std::optional<Fields> got = SplitCsvRecord(c.record);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.fields);
  }
}

TEST(SplitCsvRecord, OpenQuoteAsksForTheNextLine) {
  EXPECT_FALSE(SplitCsvRecord("\"C=0.02,").has_value());
  EXPECT_FALSE(SplitCsvRecord("a,\"b\"\"").has_value());
}

TEST(AppendCsvField, QuotesOnlyWhereNeededAndReadsBack) {
  for (const std::string field : {"plain", "with,comma", "with \"quote\"", "two\nlines", ""}) {
    std::string line;
    AppendCsvField(field, line);
    line += ",end";
    EXPECT_EQ(line.front() == '"', field.find_first_of(",\"\n") != std::string::npos) << line;
    EXPECT_EQ(SplitCsvRecord(line), (Fields{field, "end"}));
  }
}

}  // namespace
}  // namespace dlx
