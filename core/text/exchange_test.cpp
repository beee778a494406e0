#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/system/run_time_error.h"
#include "core/text/exchange_format.h"
#include "core/text/number_text.h"

namespace dlx {
namespace {

std::vector<MaterialRecord> ReadAll(const std::string& text);

std::string Appended(double value, int decimals, int width) {
  std::string out;
  AppendFixed(out, value, {.width = width, .decimals = decimals});
  return out;
}

TEST(ExchangeValues, FieldsAreRightAlignedAndWiderNumbersWrittenInFull) {
  EXPECT_EQ(Appended(0.05, 2, 9), "     0.05");
  EXPECT_EQ(Appended(18.5, 2, 9), "    18.50");
  EXPECT_EQ(Appended(-0.05, 2, 9), "    -0.05");
  EXPECT_EQ(Appended(600, 1, 11), "      600.0");
  EXPECT_EQ(Appended(1234.56, 1, 11), "     1234.6");
  EXPECT_EQ(Appended(1e6, 2, 9), "1000000.00");
  EXPECT_EQ(Appended(1e30, 2, 9), "1000000000000000019884624838656.00");
}

TEST(ExchangeValues, HalvesRoundAwayFromZeroLikeTheScreens) {
  EXPECT_EQ(Appended(0.125, 2, 9), "     0.13");
  EXPECT_EQ(Appended(-0.125, 2, 9), "    -0.13");
  EXPECT_EQ(Appended(2.675, 2, 9), "     2.67");   // a little below the half in binary
  EXPECT_EQ(Appended(-0.001, 2, 9), "     0.00");  // no negative zero
  EXPECT_EQ(Appended(1234.55, 1, 11), "     1234.5");
}

TEST(ExchangeRecords, NameAndValueLinesAreExact) {
  MaterialRecord r;
  r.name.Assign("304L");
  r.composition.Set(Element::kC, 0.05);
  r.composition.Set(Element::kSi, 0.4);
  r.composition.Set(Element::kMn, 1.5);
  r.composition.Set(Element::kCr, 18.5);
  r.composition.Set(Element::kNi, 9.5);
  r.composition.Set(Element::kN, 600);
  r.composition.Set(Element::kCu, 3);  // not carried
  std::string out;
  AppendExchangeRecord(out, r);
  EXPECT_EQ(out,
            "304L\r\n"
            "     0.05     0.40     1.50    18.50     9.50     0.00     0.00      600.0\r\n");
}

// A value that fills its field or is wider is written whole after one blank, even at the
// start of the line, so that every exported line imports again; the others keep their columns.
TEST(ExchangeRecords, AValueThatFillsItsFieldStandsAfterOneBlank) {
  MaterialRecord r;
  r.name.Assign("WIDE");
  const std::array<double, 8> values = {1e6, -123456, -99999.99, 99999.99, 18, 0, 0, 123456789};
  for (std::size_t i = 0; i < values.size(); ++i) r.composition.Set(kExchangedElements[i], values[i]);
  std::string out;
  AppendExchangeRecord(out, r);
  EXPECT_EQ(out,
            "WIDE\r\n"
            " 1000000.00 -123456.00 -99999.99 99999.99    18.00     0.00     0.00 123456789.0\r\n");
  const std::vector<MaterialRecord> back = ReadAll(out);
  ASSERT_EQ(back.size(), 1u);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(back[0].composition.Get(kExchangedElements[i]), r.composition.Get(kExchangedElements[i])) << i;
  }
}

// Records come straight from the file: a length byte above 15 and a zero exponent with
// other bytes set are read as the database rules say, not as the bytes happen to be.
TEST(ExchangeRecords, RawRecordBytesFollowTheDatabaseRules) {
  RecordBytes bytes{};
  bytes[0] = 200;
  for (std::size_t i = 1; i <= 15; ++i) bytes[i] = static_cast<std::uint8_t>('A' + i - 1);
  const std::size_t carbon = 16, nitrogen = 16 + 6 * static_cast<std::size_t>(Element::kN);
  const std::array<std::uint8_t, 6> garbageZero = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::copy(garbageZero.begin(), garbageZero.end(), bytes.begin() + carbon);
  const auto ppm = Real48::FromDouble(-1234.56).ToBytes();
  std::copy(ppm.begin(), ppm.end(), bytes.begin() + nitrogen);
  std::string text;
  AppendExchangeRecord(text, MaterialRecord::Decode(bytes));
  EXPECT_EQ(text,
            "ABCDEFGHIJKLMNO\r\n"
            "     0.00     0.00     0.00     0.00     0.00     0.00     0.00    -1234.6\r\n");
}

// A value is lost when its text in the file reads back to another one: more decimals than the
// field keeps, or a member the file does not carry at all.
TEST(ExchangeRecords, ALossIsAValueThatDoesNotComeBack) {
  struct LossCase {
    Element element;
    double value;
    bool lost;
  };
  const std::vector<LossCase> cases = {
      {Element::kC, 0.02, false},   {Element::kC, 0.015, true},  {Element::kC, 0.005, true},
      {Element::kC, -0.125, true},  {Element::kC, 1e6, false},   {Element::kC, 123456789.12, false},
      {Element::kNi, 10.1, false},  {Element::kMo, 2.555, true}, {Element::kN, 600, false},
      {Element::kN, 1234.5, false}, {Element::kN, 600.05, true}, {Element::kCu, 1.5, true},
      {Element::kCu, 0, false},     {Element::kSpare, 1, true},  {Element::kSpare, 0, false},
      {Element::kCr, 1e30, false},
  };
  for (const LossCase& c : cases) {
    MaterialRecord r;
    r.name.Assign("M");
    r.composition.Set(c.element, c.value);
    ExchangeLoss expected{};
    expected[static_cast<std::size_t>(c.element)] = c.lost;
    EXPECT_EQ(LossOf(r), expected) << kElementNames[static_cast<std::size_t>(c.element)] << " " << c.value;
  }
}

std::vector<MaterialRecord> ReadAll(const std::string& text) {
  MemoryReader source({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  ExchangeReader reader(source);
  std::vector<MaterialRecord> records;
  while (auto r = reader.Next()) records.push_back(*r);
  return records;
}

struct ReadCase {
  std::string name;
  std::string text;
  std::vector<std::string> names;
  double firstNitrogen;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ExchangeReading : public testing::TestWithParam<ReadCase> {};

TEST_P(ExchangeReading, FollowsTheReaderRules) {
  const std::vector<MaterialRecord> records = ReadAll(GetParam().text);
  std::vector<std::string> names;
  for (const auto& r : records) names.push_back(r.name.Str());
  EXPECT_EQ(names, GetParam().names);
  if (!records.empty()) {
    EXPECT_EQ(records[0].composition.Get(Element::kN), GetParam().firstNitrogen);
  }
}

const std::string kValues = " 0.02 0.5 1.4 18.2 10.1 0 0 600\r\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ExchangeReading, testing::Values(
    ReadCase{"RemarksAndEmptyLinesSkipped", "# head\r\n\r\n#x\r\nA\r\n" + kValues + "\r\nB\r\n" + kValues, {"A", "B"}, 600},
    ReadCase{"LongNameCutToFifteen",        "ABCDEFGHIJKLMNOPQRST\r\n" + kValues,          {"ABCDEFGHIJKLMNO"}, 600},
    ReadCase{"BlanksBelongToTheName",       "   \r\n" + kValues,                           {"   "}, 600},
    ReadCase{"NumbersOverTwoLines",         "A\r\n1 2 3 4\r\n5\t6 7 8 rest ignored\r\nB\r\n" + kValues, {"A", "B"}, 8},
    ReadCase{"NameAtTheEndGivesZeros",      "A\r\n" + kValues + "LAST",                     {"A", "LAST"}, 600},
    ReadCase{"CtrlZEndsTheInput",           "A\r\n" + kValues + "\x1A" "B\r\n" + kValues,   {"A"}, 600},
    ReadCase{"CtrlZInsideTheNumbers",       "A\r\n1 2 3\x1A 4 5 6 7 8\r\n",                 {"A"}, 0},
    ReadCase{"CtrlZInsideALongLine",        "A\r\n1 2 3\x1A 4 5 6 7 8" + std::string(150, ' ') + "\r\n", {"A"}, 0},
    ReadCase{"OnlyRemarks",                 "# a\r\n# b\r\n",                               {}, 0},
    ReadCase{"Empty",                       "",                                             {}, 0},
    ReadCase{"DuplicatesKept",              "A\r\n" + kValues + "A\r\n" + kValues,          {"A", "A"}, 600},
    ReadCase{"AppendedWithEcho",            "A\r\n" + kValues + "B\n1 2 3 4 5 6 7 8\n",      {"A", "B"}, 600},
    ReadCase{"LfCrIsTwoLineEnds",           "A\n\r1 2 3 4 5 6 7 8\n\r\n\rB\n" + kValues,   {"A", "B"}, 8}),
    [](const testing::TestParamInfo<ReadCase>& c) { return c.param.name; });
// clang-format on

// One file with every line end the reader takes: LF (Linux editors, echo >>), CR alone, CR LF
// and a mixture of them give the same materials, line for line.
TEST(ExchangeReading, EveryLineEndGivesTheSameMaterials) {
  const std::vector<std::string> lines = {"# remark",
                                          "",
                                          "A",
                                          "0.02 0.5 1.4 18.2 10.1 0 0 600",
                                          "ABCDEFGHIJKLMNOPQRST",
                                          "1 2 3 4",
                                          "5 6 7 8 rest",
                                          "   ",
                                          "     0.05     0.40     1.50    18.50     9.50     0.00     0.00      600.0",
                                          "LAST"};
  const auto file = [&lines](const std::function<std::string(std::size_t)>& end) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + end(i);
    return text;
  };
  struct EndCase {
    std::string name;
    std::function<std::string(std::size_t)> end;
    bool lastLineEnded = true;
  };
  const std::vector<EndCase> cases = {
      {"CR LF", [](std::size_t) { return std::string("\r\n"); }},
      {"LF", [](std::size_t) { return std::string("\n"); }},
      {"CR", [](std::size_t) { return std::string("\r"); }},
      {"mixed",
       [](std::size_t i) {
         return std::vector<std::string>{"\n", "\r\n", "\r"}[i % 3];
       }},
      {"mixed, none at the end", [](std::size_t i) { return i % 2 == 0 ? std::string("\n") : std::string("\r\n"); },
       false},
  };
  const std::vector<std::string> names = {"A", "ABCDEFGHIJKLMNO", "   ", "LAST"};
  const std::vector<std::array<double, 8>> values = {
      {0.02, 0.5, 1.4, 18.2, 10.1, 0, 0, 600}, {1, 2, 3, 4, 5, 6, 7, 8}, {0.05, 0.4, 1.5, 18.5, 9.5, 0, 0, 600}, {}};
  for (const EndCase& c : cases) {
    std::string text = file(c.end);
    while (!c.lastLineEnded && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    const std::vector<MaterialRecord> records = ReadAll(text);
    ASSERT_EQ(records.size(), names.size()) << c.name;
    for (std::size_t r = 0; r < records.size(); ++r) {
      EXPECT_EQ(records[r].name.Str(), names[r]) << c.name;
      for (std::size_t i = 0; i < kExchangedElements.size(); ++i) {
        EXPECT_EQ(records[r].composition.Get(kExchangedElements[i]), Real48::FromDouble(values[r][i]).ToDouble())
            << c.name << ", material " << names[r] << ", value " << i;
      }
    }
  }
}

TEST(ExchangeReading, ValuesGoToTheirMembersAndCuAndSpareAreZero) {
  const auto records = ReadAll("A\r\n1 2 3 4 5 6 7 8\r\n");
  ASSERT_EQ(records.size(), 1u);
  for (std::size_t i = 0; i < kExchangedElements.size(); ++i) {
    EXPECT_EQ(records[0].composition.Get(kExchangedElements[i]), static_cast<double>(i + 1));
  }
  EXPECT_EQ(records[0].composition.Get(Element::kCu), 0.0);
  EXPECT_EQ(records[0].composition.Get(Element::kSpare), 0.0);
}

TEST(ExchangeReading, ARemarkAmongTheNumbersIsAnInvalidNumber) {
  for (const std::string& bad :
       std::vector<std::string>{"A\r\n# remark\r\n" + kValues, "A\r\n1 2 3 x 5 6 7 8\r\n",
                                "A\r\n1 2 3 1e39 5 6 7 8\r\n", "A\r\n1 2 3 4 5 6 7 8\xE1\r\n"}) {
    try {
      ReadAll(bad);
      ADD_FAILURE() << bad;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.Code(), 106);
    }
  }
}

// The error that ends reading `text` in chunks of `size` bytes; fails the test if none does.
std::optional<InvalidExchangeNumber> ErrorReading(const std::string& text, std::size_t size) {
  MemoryReader source({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, size);
  ExchangeReader reader(source);
  try {
    while (reader.Next()) {
    }
  } catch (const InvalidExchangeNumber& e) {
    return e;
  }
  ADD_FAILURE() << "no error in " << text.substr(0, 60);
  return std::nullopt;
}

// A bad number says where it is: the line it stands on (every kind of line end counted), the
// material being read and the token, whether the token lies whole in the chunk or not.
TEST(ExchangeReading, AnInvalidNumberSaysWhereItIs) {
  struct WhereCase {
    std::string text;
    std::size_t line;
    std::string material;
    std::string token;
  };
  const std::vector<WhereCase> cases = {
      {"# head\r\nA\r\n1 2 3 4 5 6 7 8\r\nB\n1 2\n3 x 5 6 7 8\n", 6, "B", "x"},
      {"A\r1 2 3 4 5 6 7 1,5\r", 2, "A", "1,5"},
      {"ABCDEFGHIJKLMNOPQRS\r\n\r\n# remark\r\n", 3, "ABCDEFGHIJKLMNO", "#"},
      {"A\r\n" + kValues + "B\r\n     0.05     0.40     1.50    18.50     9.50     0.00     0.00      6OO.0\r\n", 4,
       "B", "6OO.0"},
      {"A\r\n1 2 3 4 5 6 7 8\r\n\r\nE\r\n1 2 3 4e 5 6 7 8", 5, "E", "4e"},
      // The line end among the numbers of a long line counts.
      {"A\r\n1 2 3\n4 5 6 7 8" + std::string(150, ' ') + "\r\nB\r\n1 x 3 4 5 6 7 8\r\n", 5, "B", "x"},
  };
  for (const WhereCase& c : cases) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, c.text.size()}) {
      const std::optional<InvalidExchangeNumber> error = ErrorReading(c.text, chunk);
      if (!error) continue;
      EXPECT_EQ(error->Code(), 106);
      EXPECT_EQ(error->Line(), c.line) << c.text << " in chunks of " << chunk;
      EXPECT_EQ(error->Material(), c.material) << c.text;
      EXPECT_EQ(error->Text(), c.token) << c.text;
    }
  }
  EXPECT_EQ(ErrorReading(cases[0].text, 1)->Where(), "line 6, material \"B\": \"x\" is not a number");
}

// A token is no number beyond kMaxNumberText characters, and the reader keeps no more of it
// than one character past the limit, however long it runs and however the chunks split it.
TEST(ExchangeReading, ATokenBeyondTheLengthLimitIsRefusedWithoutKeepingIt) {
  const std::string longest = std::string(kMaxNumberText - 1, '0') + "1";
  std::vector<MaterialRecord> records = ReadAll("A\r\n" + longest + " 2 3 4 5 6 7 8\r\n");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].composition.Get(Element::kC), 1.0);
  for (const std::size_t length : {kMaxNumberText + 1, std::size_t{3'000'000}}) {
    const std::string text = "A\r\n" + std::string(length, '0') + " 2 3 4 5 6 7 8\r\n";
    for (const std::size_t chunk : {std::size_t{100}, std::size_t{256} * 1024, text.size()}) {
      const std::optional<InvalidExchangeNumber> error = ErrorReading(text, chunk);
      if (!error) continue;
      EXPECT_EQ(error->Text(), std::string(kMaxNumberText + 1, '0')) << length << " in chunks of " << chunk;
      EXPECT_EQ(error->Where(),
                "line 2, material \"A\": \"" + std::string(40, '0') + "...\" is longer than 255 characters, no number");
    }
  }
}

// Lines as the tools write them, right-aligned fields of other widths, blanks and tabs as
// edited by hand, numbers spread over lines and far apart, and odd tokens (long, signed,
// exponents, a point alone at either end) must all give the values the number reader gives.
TEST(ExchangeReading, EveryLineLayoutGivesTheNumberReadersValues) {
  std::mt19937 random(7);
  const auto token = [&random]() -> std::string {
    const std::vector<std::string> odd = {"-0",          "+7",          "5.",  ".5",      "-.25",     "12345678",
                                          "123456789.5", "0.000000001", "1e3", "-2.5E-2", "99999999", "1.2345678"};
    if (random() % 6 == 0) return odd[random() % odd.size()];
    const int decimals = static_cast<int>(random() % 4);
    const double magnitude = std::pow(10.0, static_cast<double>(random() % 6));
    const double value =
        (static_cast<double>(random() % 2000001) / 1000000.0 - (random() % 5 == 0 ? 1.5 : 0)) * magnitude;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
  };
  std::string file;
  std::vector<std::vector<std::string>> lines;
  for (int record = 0; record < 3000; ++record) {
    std::vector<std::string> tokens;
    for (int i = 0; i < 8; ++i) tokens.push_back(token());
    const int layout = record % 5;
    // Appended: a literal + std::string trips GCC 12's false -Wrestrict at -O3 (bug 105329).
    file.append("M").append(std::to_string(record)).append("\r\n");
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const std::size_t width = layout == 0 ? (i == 7 ? 11 : 9) : layout == 1 ? 12 : 0;
      const std::string& t = tokens[i];
      if (layout == 3) {
        file += std::vector<std::string>{"\t", " \t ", "  ", " "}[(static_cast<std::size_t>(record) / 4 + i) % 4] +
                t;  // as edited by hand
        continue;
      }
      if (layout == 4) {
        // Spread over lines, and long runs of blanks.
        const std::vector<std::string> separators = {
            " ", "\r\n", "\n", std::string(50, ' '), " \r\n\t", std::string(61, ' '), "\t\t", std::string(70, ' ')};
        file += separators[random() % separators.size()] + t;
        continue;
      }
      file += (t.size() < width ? std::string(width - t.size(), ' ') : std::string(" ")) + t;
    }
    file += "\r\n";
    lines.push_back(tokens);
  }
  const std::vector<MaterialRecord> records = ReadAll(file);
  ASSERT_EQ(records.size(), lines.size());
  for (std::size_t r = 0; r < records.size(); ++r) {
    for (std::size_t i = 0; i < kExchangedElements.size(); ++i) {
      const double expected = Real48::FromDouble(*ParseNumberText(lines[r][i])).ToDouble();
      ASSERT_EQ(records[r].composition.Get(kExchangedElements[i]), expected)
          << "record " << r << " token " << lines[r][i];
    }
  }
}

}  // namespace
}  // namespace dlx
