#include "tools/calc_batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/scratch_folder.h"
#include "testing/source_tree.h"
#include "tools/calc_inputs.h"

namespace dlx {
namespace {

using Fields = std::vector<std::string>;

struct ReadRecord {
  long line;
  Fields fields;
  bool commaDecimals;
  friend bool operator==(const ReadRecord&, const ReadRecord&) = default;
};

std::vector<ReadRecord> ReadBatch(const std::string& text, std::optional<char> separator = std::nullopt) {
  testing_support::ScratchFolder folder("dlx_calc_batch");
  const std::string path = (folder / "joints.csv").string();
  testing_support::WriteFileBytes(path, text);
  CalcError error;
  std::optional<BatchReader> reader = BatchReader::Open(path, separator, error);
  EXPECT_TRUE(reader.has_value()) << error.message;
  std::vector<ReadRecord> records;
  BatchRecord record;
  while (reader && reader->Next(record)) records.push_back({record.line, record.fields, record.commaDecimals});
  return records;
}

TEST(BatchReader, SeparatorFromTheFirstLineOrAsTold) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<char> separator;
    std::vector<ReadRecord> records;
  };
  const std::vector<Case> cases = {
      {"commas",
       "A,B,F,shareB,dilution\nS355J2,1.4404,ER309L,40.5,25\n",
       std::nullopt,
       {{2, {"S355J2", "1.4404", "ER309L", "40.5", "25"}, false}}},
      {"semicolons with comma decimals",
       "S355J2;1.4404;ER309L;40,5;25\r\nX;Y;\"C=0.02,Cr=18\"\r\n",
       std::nullopt,
       {{1, {"S355J2", "1.4404", "ER309L", "40,5", "25"}, true}, {2, {"X", "Y", "C=0.02,Cr=18"}, true}}},
      {"semicolon header after remarks",
       "# joints\n\nA;B;F;shareB;dilution\nX;Y;Z;40,5;\n",
       std::nullopt,
       {{4, {"X", "Y", "Z", "40,5", ""}, true}}},
      {"a semicolon in quotes is no separator", "\"A;1\",B,F\n", std::nullopt, {{1, {"A;1", "B", "F"}, false}}},
      {"later semicolons do not switch",
       "A,B,F\nX;Y;Z\n",
       std::nullopt,
       {{1, {"A", "B", "F"}, false}, {2, {"X;Y;Z"}, false}}},
      {"told semicolons", "X;Y;Z\n", ';', {{1, {"X", "Y", "Z"}, true}}},
      {"told commas", "X;Y,Z\n", ',', {{1, {"X;Y", "Z"}, false}}},
      // Blank ratio cells are no header: the first line is a joint.
      {"blank cells on the first line", "X,Y,Z,,\n", std::nullopt, {{1, {"X", "Y", "Z", "", ""}, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadBatch(c.text, c.separator), c.records);
  }
}

TEST(ParseBatchRecord, BlankCellsAreLeftOutAndCommaDecimalsOnlyInSemicolonFiles) {
  const double shareB = *ParsePercent("50");
  const double dilution = *ParsePercent("30");
  struct Case {
    Fields fields;
    bool commaDecimals;
    const char* shareB;  // in per cent as ParsePercent reads it; nullptr when refused
    const char* dilution;
    const char* error;
  };
  const std::vector<Case> cases = {
      {{"A", "B", "F"}, false, "50", "30", ""},
      {{"A", "B", "F", "", ""}, false, "50", "30", ""},
      {{"A", "B", "F", " ", "\t25"}, false, "50", "25", ""},
      {{"A", "B", "F", "40", ""}, false, "40", "30", ""},
      {{"A", "B", "F", "0", "0"}, false, "0", "0", ""},
      {{"A", "B", "F", "40.5", "25"}, false, "40.5", "25", ""},
      {{"A", "B", "F", "40,5", "25"}, true, "40.5", "25", ""},
      {{"A", "B", "F", "40.5", "25"}, true, "40.5", "25", ""},
      {{"A", "B", "F", "40,5", "25"}, false, nullptr, nullptr, "shareB \"40,5\": not a per cent from 0 to 100"},
      {{"A", "B", "F", "40", "1,5,0"}, true, nullptr, nullptr, "dilution \"1,5,0\": not a per cent from 0 to 100"},
      {{"A", "B", "F", "40"}, false, nullptr, nullptr, "expected 5 fields A,B,F,shareB,dilution, got 4"},
      {{}, false, nullptr, nullptr, "a quoted field is not closed before the end of the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.fields));
    BatchRecord record{c.fields, 7, false, c.commaDecimals};
    std::array<std::string, 5> given;
    WeldSetup setup;
    CalcError error;
    const bool parsed = ParseBatchRecord(record, shareB, dilution, given, setup, error);
    EXPECT_EQ(error.message, c.error);
    ASSERT_EQ(parsed, c.shareB != nullptr);
    if (!parsed) continue;
    EXPECT_EQ(setup.shareB, *ParsePercent(c.shareB));
    EXPECT_EQ(setup.dilution, *ParsePercent(c.dilution));
    EXPECT_EQ(given[2], "F");
  }
}

}  // namespace
}  // namespace dlx
