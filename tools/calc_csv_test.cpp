#include "tools/calc_csv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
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

// Records from a file, as the batch reads them.
std::vector<std::pair<long, std::string>> ReadRecords(const std::string& text) {
  std::FILE* in = ::fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  std::vector<std::pair<long, std::string>> records;
  {
    CsvRecordReader reader(in);
    std::string record;
    Fields fields;
    while (reader.Next(record, fields)) {
      records.emplace_back(reader.FirstLine(), reader.TooLong() ? "<too long>" : record);
    }
  }
  std::fclose(in);
  return records;
}

TEST(CsvRecordReader, ARecordBeyondTheLimitIsOneBadRecordAndTheNextRecordsReadOn) {
  using Records = std::vector<std::pair<long, std::string>>;
  const std::string limit(kCsvRecordLimit, 'x');
  struct Case {
    const char* name;
    std::string text;
    Records records;
  };
  const std::vector<Case> cases = {
      {"long line", "a,b,c\r\n" + limit + "y,z\r\nd,e,f\r\n", {{1, "a,b,c"}, {2, "<too long>"}, {3, "d,e,f"}}},
      {"at the limit with CR LF", limit + "\r\nd\n", {{1, limit}, {2, "d"}}},
      {"long line at the end", "a\n" + limit + limit, {{1, "a"}, {2, "<too long>"}}},
      {"quoted field over many lines",
       "\"" + std::string(kCsvRecordLimit, '\n') + "\",b\nd,e,f\n",
       {{1, "<too long>"}, {kCsvRecordLimit + 2, "d,e,f"}}},
      {"long line that opens a quote", limit + "\"\na,b\n\"\nd,e,f\n", {{1, "<too long>"}, {4, "d,e,f"}}},
      {"doubled quotes beyond the limit", limit + "\"\"\nd,e,f\n", {{1, "<too long>"}, {2, "d,e,f"}}},
      {"quote open to the end", "\"" + std::string(3 * kCsvRecordLimit, '\n') + "b\n", {{1, "<too long>"}}},
      {"empty lines in a quoted field", "\"a\r\n\r\n\",b\n", {{1, "\"a\n\n\",b"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadRecords(c.text), c.records) << c.name;
  }
}

}  // namespace
}  // namespace dlx
