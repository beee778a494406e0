// dlx_calc --rank and --layers as a user runs them: the built binary in a folder with small
// databases made for each case.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/materials/material_record.h"
#include "core/weld/evaluate_joint.h"
#include "core/weld/weld_layers.h"
#include "testing/scratch_folder.h"
#include "testing/source_tree.h"
#include "testing/test_compositions.h"
#include "testing/test_texts.h"
#include "tools/calc_csv.h"

namespace dlx {
namespace {

using testing_support::At;

// The name goes in as the bytes given, without conversion from UTF-8.
MaterialRecord Material(std::string_view name, const Composition& composition) {
  MaterialRecord r;
  r.name.Assign(name);
  r.composition = composition;
  return r;
}

// What one run of the tool left behind. The exit code of -1 matches none that the tests expect, so
// a run that never ended normally cannot pass.
struct CalcRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Gives each test its own folder with a language text, a defaults file and a base material
// database. A test adds its filler database itself, since the fillers are what most cases vary.
// Runs start inside this folder unless a test names another one.
class CalcModes : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteFileBytes(folder_ / "ENGLISH.TXT",
                                    testing_support::ReadFileBytes(testing_support::ShippedData("ENGLISH.TXT")));
    // The language line names the file written just above, so the two have to be changed together.
    testing_support::WriteFileBytes(folder_ / "DILUMIX.DFT",
                                    "0   1   IBM Proprinter\r\nENGLISH.TXT\r\nA\r\nB\r\nF\r\n0.500\r\n0.300\r\n");
    // CRNI and OTHER differ in name and analysis, which the layer tests need for a refused pair.
    // CRNI has the same chromium and nickel as the filler FN8.7 used below.
    PutDatabase("BASEMAT.DB", {Material("CRNI", At(18, 10)), Material("OTHER", At(20, 12)),
                               Material("1.4301", testing_support::Analysis(0.04, 0.4, 1.4, 18.2, 8.2, 0.2, 0, 600))});
  }

  // The file is simply the encoded records one after another, with no header or count. A second
  // call with the same name replaces the file, which the test of the 800 limit relies on.
  void PutDatabase(const std::string& name, const std::vector<MaterialRecord>& records) const {
    std::string bytes;
    for (const MaterialRecord& r : records) {
      const RecordBytes b = r.Encode();
      bytes.append(b.begin(), b.end());
    }
    testing_support::WriteFileBytes(folder_ / name, bytes);
  }

  CalcRun Calc(const std::string& arguments) const { return CalcIn(folder_, "", arguments); }

  // Run in `folder` with the shell assignments `environment` in front.
  CalcRun CalcIn(const std::filesystem::path& folder, const std::string& environment,
                 const std::string& arguments) const {
    // The arguments are not quoted as a whole, so the shell splits them and a case may contain its
    // own quotes or "< joints.csv". The environment assignment stands after the cd and directly
    // before the binary, and so applies to the binary alone. Both output files lie in folder_
    // whichever folder the tool runs in, and every run overwrites those of the last.
    const std::string command = "cd '" + folder.string() + "' && " + environment + " '" DLX_CALC_BINARY "' " +
                                arguments + " > '" + (folder_ / "out.txt").string() + "' 2> '" +
                                (folder_ / "err.txt").string() + "'";
    // system returns a wait status, from which the exit code must be extracted before it can be
    // compared with 0 or 2.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing_support::ReadFileBytes(folder_ / "out.txt"),
            testing_support::ReadFileBytes(folder_ / "err.txt")};
  }

  // This has to stay ahead of folder_: members are initialised in the order of their declaration,
  // and folder_ is read from it.
  testing_support::ScratchFolder scratch_{"dlx_calc_modes"};
  const std::filesystem::path folder_ = scratch_.Path();
};

// The CSV records after the header, split into fields.
std::vector<std::vector<std::string>> CsvRecords(const std::string& out) {
  std::istringstream in(out);
  std::string line;
  // The header is read and dropped. Records are taken line by line, so a quoted field with a line
  // break would be torn apart; a line that cannot be split becomes an empty record.
  std::getline(in, line);
  std::vector<std::vector<std::string>> records;
  while (std::getline(in, line)) records.push_back(SplitCsvRecord(line).value_or(std::vector<std::string>{}));
  return records;
}

std::vector<std::string> Column(const std::vector<std::vector<std::string>>& records, std::size_t column) {
  std::vector<std::string> values;
  // A record that is too short gives "?", so it shows up as a difference in the comparison instead
  // of being read past its end.
  for (const auto& r : records) values.push_back(column < r.size() ? r[column] : "?");
  return values;
}

// With no dilution the weld metal is the filler, its point (Cr, Ni).
TEST_F(CalcModes, RankOrdersGoodFillersByDistanceAndMarksTheRest) {
  // FN8.7 stands last in the file but is expected first by default, so a ranking that kept the
  // file order would fail.
  PutDatabase("FILLER.DB", {Material("ZONE2", At(18, 12)),    // WRC FN 3.4 in hatched zone 2
                            Material("FN18", At(20, 10)),     // FN 18.0
                            Material("OUTSIDE", At(50, 40)),  // beyond the classic diagram
                            Material("FN9.3", At(20, 12)),    // FN 9.32, classic 5.2 %
                            Material("NOWRC", At(22, 6)),     // beyond the WRC bands, classic 76 %
                            Material("FN8.7", At(18, 10))});  // FN 8.71, classic 5.0 %
  struct Case {
    const char* options;
    std::vector<std::string> order;
  };
  // With the default target of 3 to 8, FN8.7 misses by 0.71, FN9.3 by 1.32 and FN18 by about 10.
  // ZONE2 lies inside the target and still follows them, because the verdict counts before the
  // distance. With 8..10 both FN8.7 and FN9.3 are at distance 0. In the classic diagram NOWRC has
  // a value, 76 per cent, which is within 60..100 and puts it first.
  const Case cases[] = {
      {"", {"FN8.7", "FN9.3", "FN18", "ZONE2", "OUTSIDE", "NOWRC"}},
      {"--target 8..10", {"FN9.3", "FN8.7", "FN18", "ZONE2", "OUTSIDE", "NOWRC"}},  // a tie keeps the file order
      {"--only-good", {"FN8.7", "FN9.3", "FN18"}},
      {"--top 2", {"FN8.7", "FN9.3"}},
      {"--diagram classic --target 60..100", {"NOWRC", "FN18", "FN9.3", "FN8.7", "ZONE2", "OUTSIDE"}},
  };
  for (const Case& c : cases) {
    const CalcRun r = Calc(std::string("--rank --csv --dilution 0 ") + c.options + " CRNI CRNI");
    ASSERT_EQ(r.exitCode, 0) << c.options << r.err;
    EXPECT_EQ(Column(CsvRecords(r.out), 1), c.order) << c.options;
  }
  const CalcRun r = Calc("--rank --csv --dilution 0 CRNI CRNI");
  const auto records = CsvRecords(r.out);
  // The size is asserted because the lines below index the records directly.
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(Column(records, 2),
            (std::vector<std::string>{"good", "good", "good", "zone", "outside", "no-ferrite-value"}));
  // The prefix has 11 characters; what follows it is left open.
  EXPECT_EQ(records[3][3].substr(0, 11), "in a zone: ");
  EXPECT_EQ(records[4][3], "outside the classic diagram");
  EXPECT_EQ(records[0][5].substr(0, 4), "8.71");  // the ferrite number
  EXPECT_EQ(records[0][7], "CRNI");               // then the fields of a single joint: A, B, F
  EXPECT_EQ(records[0][9], "FN8.7");
}

// The same fillers by their WRC-1992 solidification mode: the thick lines lie at Ni-eq 12.59
// (AF/FA) and 10.09 (FA/F) at Cr-eq 18, at 14.16 and 11.37 at Cr-eq 20.
TEST_F(CalcModes, RankByModePutsTheFillersOfTheModeFirst) {
  // The modes follow from the line positions above: at chromium 18, nickel 12 lies between 10.09
  // and 12.59 and is FA, while nickel 10 is just below 10.09 and is F. At chromium 20, nickel 12
  // lies between 11.37 and 14.16, so FA, and nickel 10 is F.
  PutDatabase("FILLER.DB", {Material("ZONE2", At(18, 12)),    // FA
                            Material("FN18", At(20, 10)),     // F
                            Material("OUTSIDE", At(50, 40)),  // none
                            Material("FN9.3", At(20, 12)),    // FA
                            Material("NOWRC", At(22, 6)),     // below the WRC-1992 window: none
                            Material("FN8.7", At(18, 10))});  // F
  struct Case {
    const char* options;
    std::vector<std::string> order;
  };
  // The expected orders put the mode before verdict and distance: for FA, ZONE2 comes ahead of the
  // good FN8.7. No filler here solidifies as A, so that case expects the default order.
  const Case cases[] = {
      {"--mode FA", {"FN9.3", "ZONE2", "FN8.7", "FN18", "OUTSIDE", "NOWRC"}},
      {"--mode FA --only-good", {"FN9.3", "FN8.7", "FN18"}},
      {"--mode F", {"FN8.7", "FN18", "FN9.3", "ZONE2", "OUTSIDE", "NOWRC"}},
      {"--mode A", {"FN8.7", "FN9.3", "FN18", "ZONE2", "OUTSIDE", "NOWRC"}},
  };
  for (const Case& c : cases) {
    const CalcRun r = Calc(std::string("--rank --csv --dilution 0 ") + c.options + " CRNI CRNI");
    ASSERT_EQ(r.exitCode, 0) << c.options << r.err;
    EXPECT_EQ(Column(CsvRecords(r.out), 1), c.order) << c.options;
  }
  const CalcRun plain = Calc("--rank --dilution 0 --mode FA --top 1 CRNI CRNI");
  // The last number is the distance to the target: 9.32 less the upper end of 8 is 1.32.
  EXPECT_NE(plain.out.find("   1  FN9.3               9.32    1.32  mode FA\n"), std::string::npos) << plain.out;
}

TEST_F(CalcModes, RankInPlainTextAndJsonFromAnotherFillerDatabase) {
  // No FILLER.DB is written in this test, so the fillers can come only from the file named by
  // --filler-db.
  PutDatabase("MINE.DB", {Material("ZONE2", At(18, 12)), Material("FN8.7", At(18, 10))});
  const CalcRun plain = Calc("--rank --dilution 0 --filler-db MINE.DB CRNI CRNI");
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  std::istringstream lines(plain.out);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 4u) << plain.out;
  EXPECT_EQ(got[0], "CRNI + CRNI: share of B 50.0 %, dilution 0.0 %; WRC-1992 FN 3.0 to 8.0");
  EXPECT_EQ(got[2], "   1  FN8.7               8.71    0.71");
  // The distance of 0.00 shows that ZONE2 meets the target and is second only because of its zone.
  EXPECT_EQ(got[3].substr(0, 45), "   2  ZONE2               3.41    0.00  in a ");
  const CalcRun json = Calc("--rank --json --dilution 0 --filler-db MINE.DB CRNI CRNI");
  ASSERT_EQ(json.exitCode, 0) << json.err;
  // The length passed to substr must equal that of the expected text, which stops in the middle of
  // a key; change both together.
  EXPECT_EQ(json.out.substr(0, 77), R"({"rank":1,"filler":"FN8.7","verdict":"good","reason":null,"diagram":"wrc","fe)");
  EXPECT_NE(json.out.find("\n{\"rank\":2,\"filler\":\"ZONE2\",\"verdict\":\"zone\""), std::string::npos) << json.out;
}

TEST_F(CalcModes, UsageErrors) {
  PutDatabase("FILLER.DB", {Material("FN8.7", At(18, 10))});
  // One wrong thing per line: a member too many, a range upside down, an unknown diagram, a
  // negative count, two ways at once, no layers, a missing database and an enlargement of 0.
  // FILLER.DB exists, so a failure comes from the arguments. A file that cannot be read gives the
  // same exit code 2 as a usage error.
  const char* wrong[] = {
      "--rank CRNI CRNI FN8.7",
      "--rank --target 8..3 CRNI CRNI",
      "--rank --diagram schaeffler CRNI CRNI",
      "--rank --top -1 CRNI CRNI",
      "--rank --layers 2 CRNI CRNI",
      "--layers 0 CRNI CRNI FN8.7",
      "--rank --filler-db NONE.DB CRNI CRNI",
      "--png p --scale 0 CRNI CRNI FN8.7",
  };
  for (const char* arguments : wrong) {
    const CalcRun r = Calc(arguments);
    EXPECT_EQ(r.exitCode, 2) << arguments;
    EXPECT_EQ(r.err.substr(0, 10), "dlx_calc: ") << arguments;
  }
}

// Layer 1 is the joint; each further one has the weld metal before it as both base materials,
// named by the language text, as the result screen's F3 makes it.
TEST_F(CalcModes, LayersAreTheResultScreensFurtherLayers) {
  const Composition filler = testing_support::Analysis(0.02, 0.45, 1.8, 23.5, 13.5, 0.1, 0, 600);
  PutDatabase("FILLER.DB", {Material("ER309L", filler)});
  const CalcRun r = Calc("--layers 3 --csv 1.4301 1.4301 ER309L");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto records = CsvRecords(r.out);
  ASSERT_EQ(records.size(), 3u) << r.out;
  EXPECT_EQ(Column(records, 0), (std::vector<std::string>{"1", "2", "3"}));
  // The base material of the second record is the weld metal of the first, hence "Layer 1" in the
  // second place.
  EXPECT_EQ(Column(records, 1), (std::vector<std::string>{"1.4301", "Layer 1", "Layer 2"}));

  // The same layers are computed here directly with the library and compared with the tool's
  // output. Neither ratio is set, on either side, so the defaults of WeldSetup and those of the
  // command line have to agree.
  WeldSetup setup;
  setup.baseA = {"1.4301", testing_support::Analysis(0.04, 0.4, 1.4, 18.2, 8.2, 0.2, 0, 600)};
  setup.baseB = setup.baseA;
  setup.filler = {"ER309L", filler};
  WeldResult result = EvaluateJoint(setup);
  const std::string header = r.out.substr(0, r.out.find('\n'));
  const std::vector<std::string> names = SplitCsvRecord(header).value_or(std::vector<std::string>{});
  // If the header lacked this column, the index would equal the number of names, and the size
  // check in the loop would stop the test before the record is read.
  const auto wrcFnColumn = static_cast<std::size_t>(std::find(names.begin(), names.end(), "wrcFn") - names.begin());
  for (int layer = 1; layer < 3; ++layer) {
    setup = NextLayer(setup, result, testing_support::EnglishText(), layer - 1);
    result = EvaluateJoint(setup);
    ASSERT_GT(records[static_cast<std::size_t>(layer)].size(), wrcFnColumn);
    const double fn = result.Ferrite(DiagramKind::kWrc1992).fn;
    // The file holds ten significant digits, so a value may differ by up to half its tenth digit,
    // at most 5e-10 of the value.
    EXPECT_NEAR(std::stod(records[static_cast<std::size_t>(layer)][wrcFnColumn]), fn, fn * 5e-10) << layer;
  }
  // If the ferrite number were 0, the comparison above would have matched zeros and proved little.
  EXPECT_GT(result.Ferrite(DiagramKind::kWrc1992).fn, 0.0);

  const CalcRun json = Calc("--layers 2 --json 1.4301 1.4301 ER309L");
  EXPECT_EQ(json.out.substr(0, 10), "{\"layer\":1");
  EXPECT_NE(json.out.find("\n{\"layer\":2,"), std::string::npos);
}

TEST_F(CalcModes, FurtherLayersOnlyForOneBaseMaterial) {
  PutDatabase("FILLER.DB", {Material("ER309L", At(23.5, 13.5))});
  const CalcRun refused = Calc("--layers 2 CRNI OTHER ER309L");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err, "dlx_calc: --layers above 1 needs the same base material as A and B\n");
  // The refusal must come before any record is written, so that a reader never gets half a result.
  EXPECT_EQ(refused.out, "");
  // A single layer is just the joint itself and needs no common base material.
  EXPECT_EQ(Calc("--layers 1 CRNI OTHER ER309L").exitCode, 0);
  // Two equal inline compositions are one material.
  const CalcRun inlineJoint = Calc("--layers 2 --csv Cr=18,Ni=10 Cr=18,Ni=10 ER309L");
  EXPECT_EQ(inlineJoint.exitCode, 0) << inlineJoint.err;
  EXPECT_EQ(CsvRecords(inlineJoint.out).size(), 2u);
}

// Every mode finds the working folder's files the same way, from whichever folder it runs in.
TEST_F(CalcModes, EveryModeFromAnotherFolderReadsTheWorkingFolder) {
  PutDatabase("FILLER.DB", {Material("ER309L", At(23.5, 13.5)), Material("FN8.7", At(18, 10))});
  testing_support::ScratchFolder elsewhere("dlx_calc_elsewhere");
  // The first line brings its own share of B and dilution, the second leaves both to the defaults.
  const std::string joints = "CRNI,OTHER,ER309L,40,20\n1.4301,1.4301,FN8.7\n";
  testing_support::WriteFileBytes(folder_ / "joints.csv", joints);
  // The batch file lies in both folders, because a relative path in the arguments has to resolve
  // from either one. The databases and the language text exist only in folder_.
  testing_support::WriteFileBytes(elsewhere / "joints.csv", joints);
  // The last case reads the batch from standard input, through the shell redirection that CalcIn
  // passes on.
  const char* modes[] = {
      "CRNI OTHER ER309L", "--json CRNI OTHER ER309L",         "--csv CRNI OTHER ER309L",    "--batch joints.csv",
      "--rank CRNI OTHER", "--rank --json --top 0 CRNI OTHER", "--layers 2 CRNI CRNI FN8.7", "--batch - < joints.csv",
  };
  const std::string home = "DILUMIX_HOME='" + folder_.string() + "'";
  for (const char* mode : modes) {
    SCOPED_TRACE(mode);
    // Both runs write to the same out.txt; the contents are already copied into the CalcRun, so
    // the second run cannot disturb the first result.
    const CalcRun here = Calc(mode);
    ASSERT_EQ(here.exitCode, 0) << here.err;
    const CalcRun there = CalcIn(elsewhere.Path(), home, mode);
    EXPECT_EQ(there.exitCode, 0) << there.err;
    EXPECT_EQ(there.err, "");
    EXPECT_EQ(there.out, here.out);
  }
}

// --png hands over to dlx_picture, which finds the working folder's files as dlx_calc does.
TEST_F(CalcModes, PicturesFromAnotherFolderShowTheWorkingFoldersJoint) {
  PutDatabase("FILLER.DB", {Material("ER309L", At(23.5, 13.5))});
  testing_support::ScratchFolder elsewhere("dlx_calc_elsewhere");
  const std::string joints = "CRNI,OTHER,ER309L,40,20\n";
  testing_support::WriteFileBytes(folder_ / "joints.csv", joints);
  testing_support::WriteFileBytes(elsewhere / "joints.csv", joints);
  const std::string home = "DILUMIX_HOME='" + folder_.string() + "'";
  for (const auto& [arguments, picture] : {std::pair{"--png p CRNI OTHER ER309L", "p-classic.png"},
                                           std::pair{"--png b --batch joints.csv", "b1-wrc.png"}}) {
    SCOPED_TRACE(arguments);
    const CalcRun here = Calc(arguments);
    ASSERT_EQ(here.exitCode, 0) << here.err;
    const CalcRun there = CalcIn(elsewhere.Path(), home, arguments);
    EXPECT_EQ(there.exitCode, 0) << there.err;
    const std::string drawn = testing_support::ReadFileBytes(folder_ / picture);
    // Without this check, two empty results would compare equal and the test would pass with
    // nothing drawn.
    EXPECT_FALSE(drawn.empty());
    // Comparing inside EXPECT_TRUE keeps the raw picture bytes out of the failure message.
    EXPECT_TRUE(testing_support::ReadFileBytes(elsewhere / picture) == drawn);
  }
}

// A database of more than the program's 800 materials is refused in the program's words, in
// every mode that reads it.
TEST_F(CalcModes, ADatabaseOfMoreThan800MaterialsIsRefusedAsTheProgramRefusesIt) {
  // All records bear the same name, since only their number matters here.
  std::vector<MaterialRecord> fillers(801, Material("FN8.7", At(18, 10)));
  PutDatabase("FILLER.DB", fillers);
  const std::string message =
      "dlx_calc: Database file FILLER.DB holds 801 materials, more than the 800 a table can take.\n";
  for (const char* mode : {"CRNI OTHER FN8.7", "--rank CRNI OTHER", "--layers 1 CRNI OTHER FN8.7"}) {
    SCOPED_TRACE(mode);
    const CalcRun r = Calc(mode);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, message);
    EXPECT_EQ(r.out, "");
  }
  // One record fewer gives exactly 800, which must still be accepted: the limit itself is allowed.
  fillers.pop_back();
  PutDatabase("FILLER.DB", fillers);
  EXPECT_EQ(Calc("CRNI OTHER FN8.7").exitCode, 0);
}

// File names are bytes: a folder named in UTF-8 comes out as it went in, never read as code
// page 437, while a material name, held in code page 437, comes out in UTF-8.
TEST_F(CalcModes, FileNamesGoOutAsTheBytesTheyCameIn) {
  PutDatabase("FILLER.DB", {Material("FN8.7", At(18, 10))});
  std::filesystem::create_directory(folder_ / "j\xC3\xBCrgen");
  const CalcRun missing = Calc("--filler-db j\xC3\xBCrgen/NONE.DB CRNI OTHER FN8.7");
  EXPECT_EQ(missing.err, "dlx_calc: cannot read j\xC3\xBCrgen/NONE.DB: No such file or directory\n");
  const CalcRun notFound = Calc("CRNI OTHER \"F\xC3\xBC\"");  // typed ü is byte 81h in the database
  // The name was converted to code page 437 for the search and is converted back for the message,
  // so it reads as typed.
  EXPECT_EQ(notFound.err, "dlx_calc: filler \"F\xC3\xBC\" not found in FILLER.DB\n");
  const CalcRun badBatch = Calc("--batch j\xC3\xBCrgen/none.csv");
  EXPECT_EQ(badBatch.err, "dlx_calc: cannot read j\xC3\xBCrgen/none.csv: No such file or directory\n");
}

}  // namespace
}  // namespace dlx
