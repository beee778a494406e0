/*
 * Checks that the option table, the help text, the man page and the parser agree. The table tests
 * compare the rendered texts with what the table yields, so a new row is held to them without a
 * new case here. The parser tests feed rows of arguments to ParseCalcOptions and compare the exact
 * error wording, an empty text meaning that the line is accepted. What an error text cannot show
 * is read from the parsed options after the loops.
 */
#include "tools/calc_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scratch_folder.h"
#include "testing/source_tree.h"

namespace dlx {
namespace {

// The man page's options are written from the option table: after a change to the table,
// paste the expected text below into man/dlx_calc.1 between ".SH OPTIONS" and ".PP".
TEST(CalcOptionTable, TheManPageListsTheTablesOptions) {
  const std::string page = testing_support::ReadFileBytes(testing_support::SourceTree() / "man" / "dlx_calc.1");
  const std::string start = ".SH OPTIONS\n";
  const std::size_t from = page.find(start);
  ASSERT_NE(from, std::string::npos);
  // The entries end at the first .PP line after the heading, so an option's own paragraph cannot
  // contain one without cutting the comparison short.
  const std::size_t to = page.find("\n.PP\n", from);
  ASSERT_NE(to, std::string::npos);
  // The + 1 keeps the newline before .PP in the compared text, so CalcManOptions has to end with a
  // newline.
  EXPECT_EQ(page.substr(from + start.size(), to + 1 - from - start.size()), CalcManOptions());
}

TEST(CalcOptionTable, HelpGivesEachOptionItsValueOnce) {
  const std::string help = CalcHelp();
  for (const CalcOption& option : CalcOptionTable()) {
    SCOPED_TRACE(std::string(option.name));
    // A row without a synopsis is sought with its indent and a closing space, --share-b with value
    // P as "  --share-b P ", so a longer name or value that starts alike does not match.
    const std::string shown =
        option.synopsis.empty()
            ? "  " + std::string(option.name) + (option.value.empty() ? " " : " " + std::string(option.value) + " ")
            : std::string(option.synopsis) + "\n";
    const std::size_t at = help.find(shown);
    EXPECT_NE(at, std::string::npos);
    // If the first search failed, at + 1 wraps from npos to 0 and this one finds nothing either,
    // so a missing row fails one expectation, not two.
    EXPECT_EQ(help.find(shown, at + 1), std::string::npos);
  }
}

TEST(ParseCalcOptions, SwitchesValuesAndFormats) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty when the options are taken
  };
  // Repeating one format is accepted, two different ones clash. --diagram comes before --rank
  // here, so whether an option fits its mode can be judged only once the whole line is read.
  const std::vector<Case> cases = {
      {{"--json=1", "a", "b", "c"}, "--json takes no value"},
      {{"--csv", "--json", "a", "b", "c"}, "--csv and --json exclude each other"},
      {{"--json", "--json", "a", "b", "c"}, ""},
      {{"--csv", "--batch", "x.csv"}, ""},
      {{"--separator", ";", "a", "b", "c"}, ""},
      {{"--separator=,", "a", "b", "c"}, ""},
      {{"--separator", "\t", "a", "b", "c"}, "--separator \"\t\": not , or ;"},
      {{"--threads", "0", "--batch", "x"}, "--threads \"0\": not a number from 1 to 256"},
      {{"--diagram", "delong", "--rank", "a", "b"}, ""},
      {{"--rank", "--batch", "x"}, "--batch takes no --rank or --layers"},
      {{"--version"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ParsedOptions p = ParseCalcOptions(c.args);
    EXPECT_EQ(p.error, c.error);
    EXPECT_EQ(p.options.has_value(), c.error.empty());
  }
  EXPECT_EQ(ParseCalcOptions({"--separator", ";", "a", "b", "c"}).options->separator, ';');
  EXPECT_EQ(ParseCalcOptions({"--diagram", "delong", "--rank", "a", "b"}).options->modes.rankDiagram,
            DiagramKind::kDeLong);
  // Neither line names a format, so the presence of a batch path decides.
  EXPECT_EQ(ParseCalcOptions({"--batch", "x"}).options->Format(), OutputFormat::kCsv);
  EXPECT_EQ(ParseCalcOptions({"a", "b", "c"}).options->Format(), OutputFormat::kPlain);
}

TEST(ParseCalcOptions, NotesPreheatAndMode) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The three preheat options come together or not at all. The -1 is taken as the value of
  // --thickness and refused by its range, not read as an option.
  const std::vector<Case> cases = {
      {{"--notes", "a", "b", "c"}, ""},
      {{"--thickness", "20", "--heat-input=1", "--hydrogen", "5", "a", "b", "c"}, ""},
      {{"--thickness", "20", "a", "b", "c"}, "--thickness, --heat-input and --hydrogen go together"},
      {{"--thickness", "20", "--hydrogen", "5", "a", "b", "c"}, "--thickness, --heat-input and --hydrogen go together"},
      {{"--thickness", "-1", "a", "b", "c"}, "--thickness \"-1\": not a number from 0 to 1000"},
      {{"--hydrogen", "x", "a", "b", "c"}, "--hydrogen \"x\": not a number from 0 to 1000"},
      {{"--rank", "--mode", "FA", "a", "b"}, ""},
      {{"--rank", "--mode", "fa", "a", "b"}, "--mode \"fa\": not A, AF, FA or F"},
      {{"--mode", "FA", "a", "b", "c"}, "--mode belongs to --rank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(ParseCalcOptions(c.args).error, c.error);
  }
  EXPECT_FALSE(ParseCalcOptions({"a", "b", "c"}).options->Notes().has_value());
  const std::optional<NotesRequest> plain = ParseCalcOptions({"--notes", "a", "b", "c"}).options->Notes();
  ASSERT_TRUE(plain.has_value());
  EXPECT_FALSE(plain->preheat.has_value());
  // The preheat's options bring the notes without --notes.
  const std::optional<NotesRequest> preheat =
      ParseCalcOptions({"--thickness", "20", "--heat-input", "1.5", "--hydrogen", "5", "a", "b", "c"}).options->Notes();
  ASSERT_TRUE(preheat.has_value() && preheat->preheat.has_value());
  // Three different numbers, so that swapped fields would show.
  EXPECT_EQ(*preheat->preheat, (PreheatConditions{20.0, 1.5, 5.0}));
  EXPECT_EQ(ParseCalcOptions({"--rank", "--mode", "AF", "a", "b"}).options->modes.rankMode, SolidificationMode::kAF);
}

}  // namespace
}  // namespace dlx
