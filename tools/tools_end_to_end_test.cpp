// The two database tools run as a user runs them: by their command lines, in a folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/materials/material_databases.h"
#include "core/materials/material_record.h"
#include "core/text/exchange_format.h"
#include "testing/scratch_folder.h"
#include "testing/source_tree.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ToolsTest : public testing::Test {
 protected:
  RunResult Run(const std::string& tool, const std::vector<std::string>& args) {
    std::string command =
        "cd '" + folder_.string() + "' && '" + (testing_support::BuildTree() / "tools" / tool).string() + "'";
    for (const auto& a : args) command += " '" + a + "'";
    command += " >out.txt 2>err.txt";
    RunResult r;
    const int status = std::system(command.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(folder_ / "out.txt");
    r.err = Slurp(folder_ / "err.txt");
    fs::remove(folder_ / "out.txt");
    fs::remove(folder_ / "err.txt");
    return r;
  }
  void Put(const std::string& name, const std::string& content) {
    std::ofstream(folder_ / name, std::ios::binary) << content;
  }
  std::string Get(const std::string& name) const { return Slurp(folder_ / name); }

  testing_support::ScratchFolder scratch_{"dlx_tools"};
  const fs::path folder_ = scratch_.Path();
};

const std::string kExpBanner = "\r\ndlx_exp Convert dilumix database to an ascii file\r\n";
const std::string kImpBanner = "\r\ndlx_imp: Converts an ascii file to dilumix database\r\n";

std::string Header() {
  std::string h;
  for (auto line : kExchangeHeader) h += std::string(line) + "\r\n";
  return h;
}

MaterialRecord Material(std::string_view name, double c, double cr, double ni, double nitrogen) {
  MaterialRecord r;
  r.name.Assign(name);
  r.composition.Set(Element::kC, c);
  r.composition.Set(Element::kCr, cr);
  r.composition.Set(Element::kNi, ni);
  r.composition.Set(Element::kN, nitrogen);
  return r;
}

std::string Database(const std::vector<MaterialRecord>& records) {
  std::string bytes;
  for (const auto& r : records) {
    const RecordBytes b = r.Encode();
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

TEST_F(ToolsTest, UsageWithFewerThanTwoArguments) {
  EXPECT_EQ(Run("dlx_exp", {"A.DB"}).out, kExpBanner +
                                              "usage: dlx_exp dbfile ascii-file [append]\r\n"
                                              "       dlx_exp --csv [--separator ;] dbfile csv-file [append]\r\n");
  const RunResult imp = Run("dlx_imp", {});
  EXPECT_EQ(imp.out, kImpBanner +
                         "usage: dlx_imp ascii-file dbfile [append]\r\n"
                         "       dlx_imp --csv [--separator ;] csv-file dbfile [append]\r\n"
                         "The CSV file is one line a material, name and the ten values, as dlx_exp --csv writes it.\r\n"
                         "Each material is a name line followed by its eight numbers: C Si Mn Cr Ni Mo Nb in %\r\n"
                         "and N in ppm. The numbers are read from the lines after the name, whatever they hold:\r\n"
                         "a value line missing from an edited file shifts every later material.\r\n");
  EXPECT_EQ(imp.exitCode, 0);
}

TEST_F(ToolsTest, ExportOfAnEmptyDatabaseIsTheHeaderAlone) {
  Put("E.DB", "");
  const RunResult r = Run("dlx_exp", {"E.DB", "E.ASC"});
  EXPECT_EQ(r.out, kExpBanner + "Converting Done.\r\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Get("E.ASC"), Header());
}

TEST_F(ToolsTest, ExportWritesRecordsInFileOrderAndIgnoresAFragment) {
  Put("B.DB", Database({Material("ZZ", 0.02, 18, 10, 1234.56), Material("A", 0, 0, 0, 0)}) + std::string(10, 'x'));
  ASSERT_EQ(Run("dlx_exp", {"B.DB", "B.ASC"}).exitCode, 0);
  EXPECT_EQ(Get("B.ASC"), Header() +
                              "ZZ\r\n     0.02     0.00     0.00    18.00    10.00     0.00     0.00     1234.6\r\n"
                              "A\r\n     0.00     0.00     0.00     0.00     0.00     0.00     0.00        0.0\r\n");
}

TEST_F(ToolsTest, RoundTripKeepsNamesAndRoundedValuesAndZeroesCu) {
  MaterialRecord withCu = Material("ER308LSI", 0.018, 19.95, 10.05, 612.34);
  withCu.composition.Set(Element::kCu, 0.2);
  withCu.composition.Set(Element::kSpare, 7);
  Put("B.DB", Database({withCu}));
  ASSERT_EQ(Run("dlx_exp", {"B.DB", "B.ASC"}).exitCode, 0);
  const RunResult imp = Run("dlx_imp", {"B.ASC", "NEW.DB"});
  EXPECT_EQ(imp.out, kImpBanner + "Converting Done.\r\n");
  const std::string db = Get("NEW.DB");
  ASSERT_EQ(db.size(), kMaterialRecordSize);
  const auto back = MaterialRecord::Decode(std::span<const std::uint8_t, kMaterialRecordSize>(
      reinterpret_cast<const std::uint8_t*>(db.data()), kMaterialRecordSize));
  EXPECT_EQ(back.name.Str(), "ER308LSI");
  EXPECT_EQ(back.composition.Get(Element::kC), Real48::FromDouble(0.02).ToDouble());
  EXPECT_EQ(back.composition.Get(Element::kCr), Real48::FromDouble(19.95).ToDouble());
  EXPECT_EQ(back.composition.Get(Element::kN), Real48::FromDouble(612.3).ToDouble());
  EXPECT_EQ(back.composition.Get(Element::kCu), 0.0);
  EXPECT_EQ(back.composition.Get(Element::kSpare), 0.0);
}

// A value wider than its field stands after a blank instead of touching its neighbour, so
// the exported file imports again to the same records.
TEST_F(ToolsTest, AValueWiderThanItsFieldImportsAgain) {
  MaterialRecord wide = Material("WIDE", 1e6, -99999.99, 18, 123456789);
  wide.composition.Set(Element::kSi, -123456);
  const std::vector<MaterialRecord> records = {wide, Material("NEXT", 0.02, 18, 10, 600)};
  Put("W.DB", Database(records));
  ASSERT_EQ(Run("dlx_exp", {"W.DB", "W.ASC"}).exitCode, 0);
  EXPECT_EQ(Get("W.ASC"),
            Header() +
                "WIDE\r\n 1000000.00 -123456.00     0.00 -99999.99    18.00     0.00     0.00 123456789.0\r\n"
                "NEXT\r\n     0.02     0.00     0.00    18.00    10.00     0.00     0.00      600.0\r\n");
  const RunResult imp = Run("dlx_imp", {"W.ASC", "BACK.DB"});
  EXPECT_EQ(imp.out, kImpBanner + "Converting Done.\r\n");
  EXPECT_EQ(Get("BACK.DB"), Database(records));
}

TEST_F(ToolsTest, ExportAppendCutsAtCtrlZAndAddsNoHeader) {
  Put("B.DB", Database({Material("X", 0, 0, 0, 0)}));
  Put("OLD.ASC", "# mine\r\n\x1A\x1A");
  const RunResult r = Run("dlx_exp", {"B.DB", "OLD.ASC", "append", "extra"});
  EXPECT_EQ(r.out, kExpBanner + "Convert/Appending Done.\r\n");
  EXPECT_EQ(Get("OLD.ASC"),
            "# mine\r\nX\r\n     0.00     0.00     0.00     0.00     0.00     0.00     0.00        0.0\r\n");
  // A Ctrl-Z further back than the last 128 bytes is left alone.
  Put("E.DB", "");
  Put("FAR.ASC", "\x1A" + std::string(200, '#'));
  ASSERT_EQ(Run("dlx_exp", {"E.DB", "FAR.ASC", "a"}).exitCode, 0);
  EXPECT_EQ(Get("FAR.ASC"), "\x1A" + std::string(200, '#'));
}

// A file that cannot be opened is named with the reason, converts nothing and exits with 1;
// the files already there stay as they were. A file without write permission is read-only
// for the tools, also where the superuser could write it.
TEST_F(ToolsTest, OpenFailuresNameTheFileAndTheReasonAndKeepTheFilesThere) {
  Put("MINE.ASC", "edited by hand\r\n");
  Put("B.DB", Database({Material("KEEP", 0, 1, 2, 3)}));
  Put("N.ASC", "A\r\n1 2 3 4 5 6 7 8\r\n");
  Put("RO.DB", Database({Material("KEEP", 0, 1, 2, 3)}));
  Put("RO.ASC", "edited by hand\r\n");
  ::chmod((folder_ / "RO.DB").c_str(), 0444);
  ::chmod((folder_ / "RO.ASC").c_str(), 0444);
  fs::create_directory(folder_ / "DIR.DB");
  struct OpenCase {
    std::string tool;
    std::vector<std::string> args;
    std::string file;  // the one named
    std::string reason;
  };
  const std::string missing = "No such file or directory";
  const std::vector<OpenCase> cases = {
      {"dlx_exp", {"MISSING.DB", "MINE.ASC"}, "MISSING.DB", missing},
      {"dlx_exp", {"B.DB", "NONE.ASC", "append"}, "NONE.ASC", missing},
      // exporting a database onto itself would destroy it
      {"dlx_exp", {"B.DB", "B.DB"}, "B.DB", "it is the file being read"},
      {"dlx_exp", {"DIR.DB", "X.ASC"}, "DIR.DB", "Is a directory"},
      {"dlx_exp", {"B.DB", "RO.ASC"}, "RO.ASC", "it is read-only"},
      {"dlx_exp", {"B.DB", "RO.ASC", "append"}, "RO.ASC", "it is read-only"},
      {"dlx_exp", {"B.DB", "NOFOLDER/X.ASC"}, "NOFOLDER/X.ASC", missing},
      {"dlx_imp", {"MISSING.ASC", "B.DB"}, "MISSING.ASC", missing},
      {"dlx_imp", {"N.ASC", "NONE.DB", "append"}, "NONE.DB", missing},
      {"dlx_imp", {"N.ASC", "N.ASC"}, "N.ASC", "it is the file being read"},
      {"dlx_imp", {"N.ASC", "DIR.DB"}, "DIR.DB", "Is a directory"},
      {"dlx_imp", {"DIR.DB", "B.DB"}, "DIR.DB", "Is a directory"},
      {"dlx_imp", {"N.ASC", "RO.DB"}, "RO.DB", "it is read-only"},
      {"dlx_imp", {"N.ASC", "RO.DB", "append"}, "RO.DB", "it is read-only"},
      {"dlx_imp", {"N.ASC", "NOFOLDER/X.DB"}, "NOFOLDER/X.DB", missing},
  };
  for (const OpenCase& c : cases) {
    const RunResult r = Run(c.tool, c.args);
    EXPECT_EQ(r.out, (c.tool == "dlx_exp" ? kExpBanner : kImpBanner) + c.tool + ": Can't open file " + c.file + ": " +
                         c.reason + "\r\n")
        << c.tool << " " << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.exitCode, 1) << c.tool << " " << c.args[0] << " " << c.args[1];
  }
  EXPECT_EQ(Get("MINE.ASC"), "edited by hand\r\n");
  EXPECT_EQ(Get("RO.ASC"), "edited by hand\r\n");
  EXPECT_EQ(Get("B.DB"), Database({Material("KEEP", 0, 1, 2, 3)}));
  EXPECT_EQ(Get("RO.DB"), Database({Material("KEEP", 0, 1, 2, 3)}));
  EXPECT_EQ(Get("N.ASC"), "A\r\n1 2 3 4 5 6 7 8\r\n");
  EXPECT_FALSE(fs::exists(folder_ / "NONE.ASC"));
  EXPECT_FALSE(fs::exists(folder_ / "NONE.DB"));
  EXPECT_FALSE(fs::exists(folder_ / "X.ASC"));
}

std::string ExchangeFile(int materials) {
  std::string text;
  for (int i = 0; i < materials; ++i) text += "M" + std::to_string(i) + "\r\n0.02 0.5 1.4 18 10 0 0 600\r\n";
  return text;
}

// A database of more than 800 materials is written all the same, with a line that says the
// program will not open it; up to 800 nothing more is said.
TEST_F(ToolsTest, MoreThan800MaterialsAreSaid) {
  struct SizeCase {
    int before;  // materials in the database first, -1 for none
    int imported;
    bool append;
    int result;
  };
  const std::vector<SizeCase> cases = {
      {-1, 800, false, 800}, {-1, 801, false, 801}, {900, 1, false, 1}, {799, 1, true, 800}, {799, 2, true, 801},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.imported));
    fs::remove(folder_ / "OUT.DB");
    if (c.before >= 0) {
      Put("BEFORE.ASC", ExchangeFile(c.before));
      ASSERT_EQ(Run("dlx_imp", {"BEFORE.ASC", "OUT.DB"}).exitCode, 0);
    }
    Put("IN.ASC", ExchangeFile(c.imported));
    std::vector<std::string> args = {"IN.ASC", "OUT.DB"};
    if (c.append) args.emplace_back("append");
    const RunResult r = Run("dlx_imp", args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, kImpBanner + (c.append ? "Convert/Appending Done.\r\n" : "Converting Done.\r\n"));
    EXPECT_EQ(Get("OUT.DB").size(), static_cast<std::size_t>(c.result) * kMaterialRecordSize);
    EXPECT_EQ(r.err, c.result > 800
                         ? "dlx_imp: Database file OUT.DB holds " + std::to_string(c.result) +
                               " materials, more than the 800 a table can take. dilumix will not open it.\r\n"
                         : "");
  }
}

// The export says once, after its work, how many materials lose what in the file: digits
// beyond the decimals it keeps, and the members it does not carry; and what loses nothing.
TEST_F(ToolsTest, TheExportSaysWhatTheFileDoesNotHold) {
  MaterialRecord exact = Material("EXACT", 0.02, 18.5, 9.5, 600);
  MaterialRecord carbon = Material("CARBON", 0.015, 18.5, 9.5, 600);
  MaterialRecord nitrogen = Material("NITROGEN", 0.02, 18.5, 9.5, 600.05);
  MaterialRecord copper = Material("904L", 0.01, 20, 25, 600);
  copper.composition.Set(Element::kCu, 1.5);
  MaterialRecord spare = Material("SPARE", 0.02, 18, 9, 600);
  spare.composition.Set(Element::kSpare, 1);
  MaterialRecord both = Material("BOTH", 0.005, 20, 25, 600);
  both.composition.Set(Element::kCu, 1.5);
  struct LossCase {
    std::vector<MaterialRecord> records;
    std::string said;
  };
  const std::vector<LossCase> cases = {
      {{exact, exact}, ""},
      {{carbon, exact, both},
       "dlx_exp: 2 materials carry C with more than 2 decimals, which this file format rounds to 2\r\n"
       "dlx_exp: 1 material carries Cu, which this file format does not hold\r\n"},
      {{nitrogen, copper, copper, copper},
       "dlx_exp: 1 material carries N with more than 1 decimal, which this file format rounds to 1\r\n"
       "dlx_exp: 3 materials carry Cu, which this file format does not hold\r\n"},
      {{spare}, "dlx_exp: 1 material carries Spare, which this file format does not hold\r\n"},
  };
  for (const LossCase& c : cases) {
    Put("L.DB", Database(c.records));
    for (const bool append : {false, true}) {
      std::vector<std::string> args = {"L.DB", "L.ASC"};
      if (append) args.emplace_back("append");
      const RunResult r = Run("dlx_exp", args);
      EXPECT_EQ(r.exitCode, 0);
      const std::string hint = "dlx_exp: --csv writes a file that holds every value as it is\r\n";
      EXPECT_EQ(r.err, c.said.empty() ? "" : c.said + hint) << c.records.size() << " records, append " << append;
    }
  }
}

// The values at the edges of what a Real48 holds and of the CSV text: each written with the
// fewest digits that read back to the same value.
MaterialRecord EdgeMaterial(std::string_view name, std::size_t variant) {
  const std::vector<std::array<double, kElementCount>> values = {
      {0.015, 0.005, 1.4, 18.2, 10.1, 2.555, 0, 600.05, 1.5, 1},
      {0, -0.125, 1e-6, 1e-7, 3.5e-39, 1.7e38, -1.7e38, 123456789.12, 99999.999, 0.1},
      {1e15, 1e14, 0.3, 1.0 / 3, 2.0 / 3, 100, 1e-5, 1e5, -0.0001, 7},
  };
  MaterialRecord r;
  r.name.Assign(name);
  for (std::size_t i = 0; i < kElementCount; ++i) {
    r.composition.Set(static_cast<Element>(i), values[variant % values.size()][i]);
  }
  return r;
}

// Exported as CSV and imported again, a database comes back byte for byte, with either
// separator, found from the file or given: names with separators, quotes, blanks and every
// code page 437 character, values at the edges of the Real48.
TEST_F(ToolsTest, ACsvRoundTripGivesTheSameDatabase) {
  std::vector<MaterialRecord> records;
  const std::vector<std::string> names = {"",          "1.4301",     "ER309L;Mo",      "A,B",
                                          "say \"x\"", "  blanks  ", "FIFTEEN CHARS!!"};
  for (const std::string& name : names) records.push_back(EdgeMaterial(name, records.size()));
  for (int first = 0; first < 256; first += 15) {
    std::string name;
    for (int b = first; b < first + 15 && b < 256; ++b) name += static_cast<char>(b);
    records.push_back(EdgeMaterial(name, records.size()));
  }
  Put("ALL.DB", Database(records));
  struct SeparatorCase {
    std::vector<std::string> exportOptions;
    std::vector<std::string> importOptions;
  };
  const std::vector<SeparatorCase> cases = {
      {{"--csv"}, {"--csv"}},
      {{"--csv", "--separator", ";"}, {"--csv"}},
      {{"--csv", "--separator=;"}, {"--csv", "--separator", ";"}},
      {{"--csv", "--separator", ","}, {"--csv", "--separator=,"}},
  };
  for (const SeparatorCase& c : cases) {
    std::vector<std::string> exportArgs = c.exportOptions;
    exportArgs.insert(exportArgs.end(), {"ALL.DB", "ALL.CSV"});
    RunResult r = Run("dlx_exp", exportArgs);
    EXPECT_EQ(r.exitCode, 0) << exportArgs[1];
    EXPECT_EQ(r.err, "");  // nothing lost
    std::vector<std::string> importArgs = {"ALL.CSV", "BACK.DB"};
    importArgs.insert(importArgs.begin(), c.importOptions.begin(), c.importOptions.end());
    r = Run("dlx_imp", importArgs);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Get("BACK.DB"), Get("ALL.DB")) << exportArgs[1] << " then " << importArgs[0];
  }
}

TEST_F(ToolsTest, TheCsvFileHasAHeaderAndTheFewestDigits) {
  Put("A.DB", Database({EdgeMaterial("ER308L", 0)}));
  ASSERT_EQ(Run("dlx_exp", {"--csv", "A.DB", "A.CSV"}).exitCode, 0);
  EXPECT_EQ(Get("A.CSV"),
            "name,C,Si,Mn,Cr,Ni,Mo,Nb,N,Cu,Spare\n"
            "ER308L,0.015,0.005,1.4,18.2,10.1,2.555,0,600.05,1.5,1\n");
  ASSERT_EQ(Run("dlx_exp", {"--csv", "--separator", ";", "A.DB", "B.CSV"}).exitCode, 0);
  EXPECT_EQ(Get("B.CSV"),
            "name;C;Si;Mn;Cr;Ni;Mo;Nb;N;Cu;Spare\n"
            "ER308L;0,015;0,005;1,4;18,2;10,1;2,555;0;600,05;1,5;1\n");
  ASSERT_EQ(Run("dlx_exp", {"--csv", "A.DB", "A.CSV", "append"}).exitCode, 0);
  EXPECT_EQ(Get("A.CSV"),
            "name,C,Si,Mn,Cr,Ni,Mo,Nb,N,Cu,Spare\n"
            "ER308L,0.015,0.005,1.4,18.2,10.1,2.555,0,600.05,1.5,1\n"
            "ER308L,0.015,0.005,1.4,18.2,10.1,2.555,0,600.05,1.5,1\n");
  const RunResult r = Run("dlx_exp", {"--csv", "--separator", "|", "A.DB", "C.CSV"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, kExpBanner + "dlx_exp: --separator \"|\": not , or ;\r\n");
  EXPECT_FALSE(fs::exists(folder_ / "C.CSV"));
}

// CSV as spreadsheet programs save it: a header or none, a byte-order mark, CR LF, blank
// lines, blank cells (0), Cu and Spare left out; a line that gives no material stops the
// import with error 106 after a line that says where, as a bad number in an exchange file.
TEST_F(ToolsTest, ACsvImportTakesWhatSpreadsheetsWriteAndSaysWhereALineIsWrong) {
  const std::string expected = Database({Material("ER308L", 0.02, 19.8, 10.1, 600), Material("X", 0, 0, 0, 0)});
  const std::vector<std::string> good = {
      "name,C,Si,Mn,Cr,Ni,Mo,Nb,N,Cu,Spare\nER308L,0.02,0,0,19.8,10.1,0,0,600,0,0\nX,0,0,0,0,0,0,0,0,0,0\n",
      "ER308L,0.02,0,0,19.8,10.1,0,0,600\r\n\r\nX,,,,,,,,\r\n",
      "\xEF\xBB\xBFname;C;Si;Mn;Cr;Ni;Mo;Nb;N;Cu;Spare\r\nER308L;0,02;0;0;19,8;10,1;0;0;600;0;0\r\n;;;\r\nX;0;0;0;0;0;"
      "0;0;0\r\n",
      "\"ER308L\", 0.02 ,0,0,19.8,10.1,0,0,6e2,0,0\n,,,,,,,,,,\nX,0,0,0,0,0,0,0,0,0,0",
  };
  for (const std::string& text : good) {
    Put("IN.CSV", text);
    const RunResult r = Run("dlx_imp", {"--csv", "IN.CSV", "OUT.DB"});
    EXPECT_EQ(r.exitCode, 0) << text << r.err;
    EXPECT_EQ(Get("OUT.DB"), expected) << text;
  }
  struct BadCase {
    std::string text;
    std::string where;
  };
  const std::vector<BadCase> bad = {
      {"A,1,2,3,4,5,6,7,8\nB,1,2,3,x,5,6,7,8\n", "line 2, material \"B\": \"x\" is not a number"},
      {"A;1;2;3;4;5;6;7;8\nB;1;2;3;4.5.6;5;6;7;8\n", "line 2, material \"B\": \"4.5.6\" is not a number"},
      {"A,1,2,3,4,5,6,7,8\nB,1,2,3,1e39,5,6,7,8\n", "line 2, material \"B\": \"1e39\" is not a number"},
      {"A,1,2,3,4,5,6,7,8\nB,1,2,3\n", "line 2, material \"B\": 4 fields, not the name and 8 to 10 values"},
      {"A,1,2,3,4,5,6,7,8\nB,1,2,3,4,5,6,7,8,9,10,11\n",
       "line 2, material \"B\": 12 fields, not the name and 8 to 10 values"},
      {"A,1,2,3,4,5,6,7,8\n\"B,1,2\n",
       "line 2, material \"\": a quoted field is not closed before the end of the file"},
  };
  for (const BadCase& c : bad) {
    Put("BAD.CSV", c.text);
    fs::remove(folder_ / "NEW.DB");
    const RunResult r = Run("dlx_imp", {"--csv", "BAD.CSV", "NEW.DB"});
    EXPECT_EQ(r.exitCode, 106) << c.text;
    EXPECT_EQ(r.err, "dlx_imp: BAD.CSV, " + c.where +
                         "\r\n"
                         "dlx_imp: NEW.DB keeps the materials read before it\r\n"
                         "Runtime error 106: invalid numeric format\r\n")
        << c.text;
    EXPECT_EQ(Get("NEW.DB").size(), kMaterialRecordSize) << c.text;
  }
}

TEST_F(ToolsTest, ImportAppendsAfterTheLastWholeRecord) {
  Put("B.DB", Database({Material("OLD", 0, 1, 2, 3)}) + "frag");
  Put("N.ASC", "NEW\r\n0 0 0 1 2 0 0 50\r\n");
  const RunResult r = Run("dlx_imp", {"N.ASC", "B.DB", "append"});
  EXPECT_EQ(r.out, kImpBanner + "Convert/Appending Done.\r\n");
  EXPECT_EQ(Get("B.DB"), Database({Material("OLD", 0, 1, 2, 3), Material("NEW", 0, 1, 2, 50)}));
}

TEST_F(ToolsTest, ImportOfRemarksOnlyLeavesAnAppendedDatabaseUnchanged) {
  Put("B.DB", Database({Material("OLD", 0, 1, 2, 3)}));
  Put("R.ASC", Header());
  ASSERT_EQ(Run("dlx_imp", {"R.ASC", "B.DB", "append"}).exitCode, 0);
  EXPECT_EQ(Get("B.DB"), Database({Material("OLD", 0, 1, 2, 3)}));
  ASSERT_EQ(Run("dlx_imp", {"R.ASC", "B.DB"}).exitCode, 0);
  EXPECT_EQ(Get("B.DB"), "");
}

// A file written or edited with any line ends (an editor set to Unix lines, echo >>) gives
// the same database as one with CR LF.
TEST_F(ToolsTest, ImportTakesEveryLineEnd) {
  const std::vector<std::string> lines = {"# File produced by dlx_exp",
                                          "ER308L",
                                          "0.02 0 0 19.8 10.1 0 0 600",
                                          "",
                                          "ER2209",
                                          "     0.02     0.00     0.00    22.80     8.80     0.00     0.00     1500.0"};
  const std::string expected =
      Database({Material("ER308L", 0.02, 19.8, 10.1, 600), Material("ER2209", 0.02, 22.8, 8.8, 1500)});
  for (const std::string end : {"\r\n", "\n", "\r", "mixed"}) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      text += lines[i] + (end != "mixed" ? end : i % 2 == 0 ? "\n" : "\r\n");
    }
    Put("IN.ASC", text);
    EXPECT_EQ(Run("dlx_imp", {"IN.ASC", "OUT.DB"}).out, kImpBanner + "Converting Done.\r\n") << end;
    EXPECT_EQ(Get("OUT.DB"), expected) << end;
  }
}

// A bad number stops the run with error 106 after a line that says where it is. A new
// database keeps the records before it; an existing one stays as it was, not emptied.
TEST_F(ToolsTest, AnInvalidNumberSaysWhereAndLosesNoDatabase) {
  Put("N.ASC", "A\r\n1 2 3 4 5 6 7 8\r\nB\n# not a number\r\n1 2 3 4 5 6 7\r\n");
  RunResult r = Run("dlx_imp", {"N.ASC", "NEW.DB"});
  EXPECT_EQ(r.exitCode, 106);
  EXPECT_EQ(r.out, kImpBanner + "Converting ");
  EXPECT_EQ(r.err,
            "dlx_imp: N.ASC, line 4, material \"B\": \"#\" is not a number\r\n"
            "dlx_imp: NEW.DB keeps the materials read before it\r\n"
            "Runtime error 106: invalid numeric format\r\n");
  EXPECT_EQ(Get("NEW.DB").size(), kMaterialRecordSize);

  const std::string old = Database({Material("OLD1", 0, 1, 2, 3), Material("OLD2", 0, 1, 2, 3)});
  Put("OLD.DB", old);
  ::chmod((folder_ / "OLD.DB").c_str(), 0640);
  r = Run("dlx_imp", {"N.ASC", "OLD.DB"});
  EXPECT_EQ(r.exitCode, 106);
  EXPECT_EQ(r.err,
            "dlx_imp: N.ASC, line 4, material \"B\": \"#\" is not a number\r\n"
            "dlx_imp: OLD.DB is left as it was\r\n"
            "Runtime error 106: invalid numeric format\r\n");
  EXPECT_EQ(Get("OLD.DB"), old);
  r = Run("dlx_imp", {"N.ASC", "OLD.DB", "append"});
  EXPECT_EQ(r.exitCode, 106);
  EXPECT_EQ(Get("OLD.DB"), old + Get("NEW.DB"));

  // A good file replaces the old one whole, with its permissions, and leaves nothing beside it.
  Put("G.ASC", "G\r\n0 0 0 1 2 0 0 50\r\n");
  r = Run("dlx_imp", {"G.ASC", "OLD.DB"});
  EXPECT_EQ(r.out, kImpBanner + "Converting Done.\r\n");
  EXPECT_EQ(Get("OLD.DB"), Database({Material("G", 0, 1, 2, 50)}));
  EXPECT_EQ(fs::status(folder_ / "OLD.DB").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("OLD.DB.")) << entry.path();
  }
}

TEST_F(ToolsTest, AFullDiskIsADiskWriteErrorAndEndsTheRun) {
  Put("B.DB", Database({Material("X", 0, 0, 0, 0)}));
  RunResult r = Run("dlx_exp", {"B.DB", "/dev/full"});
  EXPECT_EQ(r.exitCode, 101);
  EXPECT_EQ(r.err, "Runtime error 101: disk write error\r\n");
  Put("N.ASC", "A\r\n1 2 3 4 5 6 7 8\r\n");
  r = Run("dlx_imp", {"N.ASC", "/dev/full", "append"});
  EXPECT_EQ(r.exitCode, 101);
}

TEST_F(ToolsTest, ADatabaseTheProgramHoldsIsReadButNotWritten) {
  Put("B.DB", Database({Material("HELD", 0, 0, 0, 0)}));
  Put("N.ASC", "A\r\n1 2 3 4 5 6 7 8\r\n");
  LockedOpen held = OpenLockedReadWrite((folder_ / "B.DB").string(), false);
  ASSERT_TRUE(held.file);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"N.ASC", "B.DB"}, {"N.ASC", "B.DB", "append"}}) {
    const RunResult r = Run("dlx_imp", args);
    EXPECT_EQ(r.exitCode, 1) << args.size();
    EXPECT_NE(r.out.find("dlx_imp: Can't use file B.DB, it is in use by another program"), std::string::npos) << r.out;
  }
  EXPECT_EQ(Get("B.DB"), Database({Material("HELD", 0, 0, 0, 0)}));
  ASSERT_EQ(Run("dlx_exp", {"B.DB", "X.ASC"}).exitCode, 0);
  EXPECT_NE(Get("X.ASC").find("HELD\r\n"), std::string::npos);
  // While an import refills it, a reader would see part of it: refused.
  ASSERT_EQ(held.file->GuardWholeContent(), 0);
  const RunResult r = Run("dlx_exp", {"B.DB", "Y.ASC"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("in use by another program"), std::string::npos) << r.out;
}

TEST_F(ToolsTest, ExportOfMoreThanOneBufferIsWhole) {
  std::vector<MaterialRecord> records;
  // Appended: a literal + std::string trips GCC 12's false -Wrestrict at -O3 (bug 105329).
  for (int i = 0; i < 2000; ++i) {
    records.push_back(Material(std::string("M").append(std::to_string(i)), 0.01 * i, 18, 10, i));
  }
  Put("BIG.DB", Database(records));
  ASSERT_EQ(Run("dlx_exp", {"BIG.DB", "BIG.ASC"}).exitCode, 0);
  ASSERT_EQ(Run("dlx_imp", {"BIG.ASC", "BACK.DB"}).exitCode, 0);
  EXPECT_EQ(Get("BACK.DB"), Database(records));
}

}  // namespace
}  // namespace dlx
