// dlx_calc as a user runs it: the built binary in a working folder of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/materials/material_databases.h"
#include "core/materials/material_record.h"
#include "core/weld/mixing.h"
#include "testing/source_tree.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

MaterialRecord Material(std::string_view name, const std::vector<std::pair<Element, double>>& contents) {
  MaterialRecord r;
  r.name.Assign(name);
  for (const auto& [e, v] : contents) r.composition.Set(e, v);
  return r;
}

const MaterialRecord k14301 = Material("1.4301", {{Element::kC, 0.04},
                                                  {Element::kSi, 0.4},
                                                  {Element::kMn, 1.4},
                                                  {Element::kCr, 18.2},
                                                  {Element::kNi, 8.2},
                                                  {Element::kMo, 0.2},
                                                  {Element::kN, 600}});
const MaterialRecord kS235 = Material("S235JR", {{Element::kC, 0.17}, {Element::kSi, 0.3}, {Element::kMn, 1.3}});
const MaterialRecord kLongName = Material("ABCDEFGHIJKLMNO", {{Element::kCr, 25}, {Element::kNi, 20}});
const MaterialRecord kEr309L = Material("ER309L", {{Element::kC, 0.02},
                                                   {Element::kSi, 0.5},
                                                   {Element::kMn, 1.8},
                                                   {Element::kCr, 23.5},
                                                   {Element::kNi, 13.5},
                                                   {Element::kMo, 0.2},
                                                   {Element::kN, 500},
                                                   {Element::kCu, 0.1}});

class CalcEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("dlx_calc_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(testing_support::ShippedData("ENGLISH.TXT"), folder_ / "ENGLISH.TXT");
    Put("DILUMIX.DFT", "0   1   IBM Proprinter\r\nENGLISH.TXT\r\nA\r\nB\r\nF\r\n0.500\r\n0.300\r\n");
    PutDatabase("BASEMAT.DB", {k14301, kS235, kLongName});
    PutDatabase("FILLER.DB", {kEr309L});
  }
  void TearDown() override { fs::remove_all(folder_); }

  static fs::path SourceDir() {
    const char* dir = std::getenv("DLX_SOURCE_DIR");
    return dir ? dir : ".";
  }

  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  void PutDatabase(const std::string& name, const std::vector<MaterialRecord>& records) const {
    std::string bytes;
    for (const MaterialRecord& r : records) {
      const RecordBytes b = r.Encode();
      bytes.append(b.begin(), b.end());
    }
    Put(name, bytes);
  }

  ToolRun Calc(const std::vector<std::string>& args) const { return RunIn(DLX_CALC_BINARY, args); }
  // With standard input read from the file `input` of the folder.
  ToolRun CalcWithInput(const std::vector<std::string>& args, const std::string& input) const {
    return RunIn(DLX_CALC_BINARY, args, input);
  }

  ToolRun RunIn(const std::string& binary, const std::vector<std::string>& args,
                const std::string& input = "/dev/null") const {
    // The test's folder is the working folder, with or without DILUMIX.DFT.
    std::string command = "cd " + ShellQuoted(folder_.string()) + " && DILUMIX_HOME=. " + ShellQuoted(binary);
    // Appended: a literal + std::string trips GCC 12's false -Wrestrict at -O3 (bug 105329).
    for (const std::string& a : args) command.append(" ").append(ShellQuoted(a));
    command.append(" < ").append(ShellQuoted(input)).append(" > out.txt 2> err.txt");
    const int status = std::system(command.c_str());
    ToolRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(folder_ / "out.txt");
    r.err = ReadAll(folder_ / "err.txt");
    return r;
  }

  fs::path folder_;
};

std::string Shortest(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The weld metal is 0.7 F + 0.15 A + 0.15 B: C 0.0455, Cr 19.18, N 440, classic point
// (20.0325, 12.8775) in ferrite band 1, DeLong (20.0325, 14.1975) in FN band 2, WRC
// (19.35, 13.17) in FN band 1; the numbers of the screen were checked by hand from these.
TEST_F(CalcEndToEnd, PlainOutputIsTheResultScreen) {
  const ToolRun r = Calc({"1.4301", "S235JR", "ER309L"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Base material A: 1.4301\n"
            "Base material B: S235JR\n"
            "Filler metal: ER309L\n"
            "Share of base material B in the molten base metal  [50.0 ] %\n"
            "Dilution (share of base metal in the weld metal)   [30.0 ] %\n"
            "\n"
            "Schaeffler\n"
            "  Microstructure:\n"
            "    Austenite + ferrite (2.7 %)\n"
            "  Risk zones:\n"
            "    none (favourable)\n"
            "WRC-1992\n"
            "  Ferrite number (FN): 4.6\n"
            "DeLong\n"
            "  Ferrite number (FN): 3.4\n"
            "  Ferrite content:     3.4 %\n"
            "Pitting resistance\n"
            "         Material   PRE 16N   PRE 27N\n"
            "           1.4301     19.82     20.64\n"
            "           S235JR      0.00      0.00\n"
            "           ER309L     24.96     25.67\n"
            "       Weld metal     20.44     21.06\n"
            "Weld metal in % by mass, N in ppm\n"
            "       C    Si    Mn    Cr    Ni    Mo    Nb    Cu N ppm  Cr-eq  Ni-eq\n"
            "   0.046  0.45  1.66 19.18 10.68  0.17  0.00  0.07   440  20.03  12.88\n"
            "                                                          20.03  14.20\n"
            "                                                          19.35  13.17\n");
}

TEST_F(CalcEndToEnd, JsonCarriesTheNumbersWithTheDigitsTheyHold) {
  const ToolRun r = Calc({"--json", "--share-b", "40", "--dilution", "35", "1.4301", "S235JR", "ER309L"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out,
              testing::StartsWith("{\"A\":\"1.4301\",\"B\":\"S235JR\",\"F\":\"ER309L\",\"shareB\":40,\"dilution\":35,"
                                  "\"phaseField\":7,\"outside\":false,\"phaseText\":\"Austenite + ferrite ("));
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);  // one line
  const double shareB = Real48::FromDouble(0.4).ToDouble();
  const double dilution = Real48::FromDouble(0.35).ToDouble();
  const Composition weld = MixComposition(k14301.composition, kS235.composition, kEr309L.composition, shareB, dilution);
  // The weld metal's analysis, computed and held as Real48, to 10 significant digits
  // (0.65 * 0.02 + 0.14 * 0.04 + 0.21 * 0.17 is 0.0452; its double would be 0.045200000000022555).
  EXPECT_THAT(r.out, HasSubstr("\"weld\":{\"C\":0.0452,\"Si\":"));
  for (std::size_t i = 0; i < kElementCount; ++i) {
    const std::string key = "\"" + std::string(kElementNames[i]) + "\":";
    const std::size_t at = r.out.find(key, r.out.find("\"weld\":{"));
    ASSERT_NE(at, std::string::npos) << key;
    const std::string text = r.out.substr(at + key.size(), r.out.find_first_of(",}", at) - at - key.size());
    const double held = weld.values[i].ToDouble();
    EXPECT_NEAR(std::stod(text), held, std::abs(held) * 5e-10) << key << text;
    EXPECT_LE(text.size(), 12u) << key << text;
  }
  // 1.4301's classic equivalents are 19 and 10.1 to 10 digits, not 19.000000000011823.
  EXPECT_NE(Shortest(ClassicCrEq(k14301.composition)), "19");
  EXPECT_THAT(r.out, HasSubstr("\"points\":{\"classic\":{\"A\":[19,10.1]"));
  EXPECT_THAT(r.out, HasSubstr("\"pitting\":{\"A\":["));
  for (const char* key : {"\"zoneText\":", "\"inHexagon\":", "\"zones\":[",
                          "\"classicFerrite\":{\"band\":", "\"deLong\":{\"band\":", "\"fnText\":", "\"percentText\":",
                          "\"wrc\":{\"band\":", "\"equivalents\":{\"classic\":[", "\"deLong\":[", "\"wrc\":["}) {
    EXPECT_THAT(r.out, HasSubstr(key));
  }
}

TEST_F(CalcEndToEnd, InlineCompositionsNeedNoDatabase) {
  fs::remove(folder_ / "BASEMAT.DB");
  fs::remove(folder_ / "FILLER.DB");
  const ToolRun r = Calc({"--json", "Cr=5,Ni=10", "Ni=10,Cr=5", "Cr=5, Ni=10"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\"phaseField\":2,\"outside\":false,\"phaseText\":\"Martensite\","
                               "\"zoneText\":\"cold cracking, hot cracking\",\"inHexagon\":false,\"zones\":[1,2],"));
  EXPECT_THAT(r.out, HasSubstr("\"deLong\":{\"band\":0,\"fn\":0,\"percent\":0,\"fnText\":\"out of range\","
                               "\"percentText\":\"out of range\"}"));
  EXPECT_THAT(r.out, HasSubstr("\"wrc\":{\"band\":0,\"fn\":0,\"fnText\":\"out of range\"}"));
}

// Outside the classic diagram no diagram is read, but the weld metal's analysis, its
// equivalents and pitting indices are given in every format (without N, PRE 16N is
// Cr + 3.3 Mo and PRE 27N Cr + 4.1 Mo).
TEST_F(CalcEndToEnd, OutsideTheDiagramIsComputedAndSaysSo) {
  const std::vector<std::string> joint = {"Cr=45", "Cr=45", "Cr=45,Mo=1"};
  std::vector<std::string> args = {"--json"};
  args.insert(args.end(), joint.begin(), joint.end());
  const ToolRun json = Calc(args);
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_EQ(json.out,
            "{\"A\":\"composition A\",\"B\":\"composition B\",\"F\":\"composition F\",\"shareB\":50,\"dilution\":30,"
            "\"phaseField\":0,\"outside\":true,"
            "\"weld\":{\"C\":0,\"Si\":0,\"Mn\":0,\"Cr\":45,\"Ni\":0,\"Mo\":0.7,\"Nb\":0,\"N\":0,\"Cu\":0,\"Spare\":0},"
            "\"points\":{"
            "\"classic\":{\"A\":[45,0],\"B\":[45,0],\"P\":[45,0],\"F\":[46,0],\"W\":[45.7,0]},"
            "\"deLong\":{\"A\":[45,0],\"B\":[45,0],\"P\":[45,0],\"F\":[46,0],\"W\":[45.7,0]},"
            "\"wrc\":{\"A\":[45,0],\"B\":[45,0],\"P\":[45,0],\"F\":[46,0],\"W\":[45.7,0]}},"
            "\"pitting\":{\"A\":[45,45],\"B\":[45,45],\"F\":[48.3,49.1],\"W\":[47.31,47.87]},"
            "\"equivalents\":{\"classic\":[45.7,0],\"deLong\":[45.7,0],\"wrc\":[45.7,0]}}\n");

  args = {"--batch", "joints.csv"};
  Put("joints.csv", "\"Cr=45\",\"Cr=45\",\"Cr=45,Mo=1\"\n");
  const ToolRun csv = Calc(args);
  EXPECT_EQ(csv.exitCode, 0);
  const std::string header = csv.out.substr(0, csv.out.find('\n'));
  EXPECT_EQ(csv.out.substr(header.size() + 1),
            "Cr=45,Cr=45,\"Cr=45,Mo=1\",50,30,0,true,,,,,,,,,,,,,,,0,0,0,45,0,0.7,0,0,0,0,45.7,0,45.7,0,45.7,0,47.31,"
            "47.87,\n");

  const ToolRun plain = Calc(joint);
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_THAT(plain.out, HasSubstr("\nThe weld point (Cr-eq 45.70, Ni-eq 0.00) lies outside the classic diagram: "
                                   "no phase field.\nPitting resistance\n"));
  EXPECT_THAT(plain.out, HasSubstr("\n       Weld metal     47.31     47.87\n"));
  EXPECT_THAT(plain.out, HasSubstr("\n   0.000  0.00  0.00 45.00  0.00  0.70  0.00  0.00     0  45.70   0.00\n"));
  EXPECT_THAT(plain.out, testing::Not(HasSubstr("Phase")));
}

TEST_F(CalcEndToEnd, FifteenCharacterNameFillsItsColumnAndNamesMatchExactly) {
  const ToolRun r = Calc({"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ER309L"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\n  ABCDEFGHIJKLMNO     25.00     25.00\n"));
  EXPECT_EQ(Calc({"ABCDEFGHIJKLMN", "1.4301", "ER309L"}).exitCode, 2);  // no partial match
}

// Typed names take a to z in upper case, as the program's columns do; the national letters
// keep their case (the program stores them as typed).
TEST_F(CalcEndToEnd, NamesAreLookedUpAsTheProgramTakesTypedNames) {
  PutDatabase("BASEMAT.DB", {Material("ST\x84HLE", {{Element::kCr, 18}, {Element::kNi, 10}}), kS235});
  const ToolRun r = Calc({"st\xC3\xA4hle", "s235jr", "er309l"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out,
              testing::StartsWith("Base material A: ST\xC3\xA4HLE\nBase material B: S235JR\nFiller metal: ER309L\n"));
  EXPECT_THAT(r.out, HasSubstr("\n           ST\xC3\xA4HLE     18.00     18.00\n"));
  const ToolRun json = Calc({"--json", "s235jr", "Cr=18,Ni=10", "er309l"});
  EXPECT_THAT(json.out, testing::StartsWith("{\"A\":\"S235JR\",\"B\":\"composition B\",\"F\":\"ER309L\","));
  const ToolRun missing = Calc({"st\xC3\x84hle", "S235JR", "ER309L"});  // capital umlaut: another name
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "dlx_calc: base material A \"ST\xC3\x84HLE\" not found in BASEMAT.DB\n");
}

TEST_F(CalcEndToEnd, ANameNotFoundListsUpToFiveNamesLikeIt) {
  std::vector<MaterialRecord> records;
  for (const char* name : {"1.4571", "1.4301", "1.4404", "X1.4301", "1.4306", "1.4307", "1.4541", "S235JR"}) {
    records.push_back(Material(name, {{Element::kCr, 18}}));
  }
  PutDatabase("BASEMAT.DB", records);
  struct Case {
    std::string name;
    std::string similar;
  };
  const std::vector<Case> cases = {
      {"1.4", "; similar names: 1.4301, 1.4306, 1.4307, 1.4404, 1.4541"},  // the first five in table order
      {"4301", "; similar names: 1.4301, X1.4301"},
      {"1.43011", "; similar names: 1.4301"},  // one it contains
      {"S235JRH", "; similar names: S235JR"},
      {"P265GH", ""},
  };
  for (const Case& c : cases) {
    const ToolRun r = Calc({c.name, "S235JR", "ER309L"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "dlx_calc: base material A \"" + c.name + "\" not found in BASEMAT.DB" + c.similar + "\n");
  }
}

TEST_F(CalcEndToEnd, ErrorsExitWithTwoAndNameTheCulprit) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"1.4301", "S235", "ER309L"}, "base material B \"S235\" not found in BASEMAT.DB; similar names: S235JR"},
      {{"1.4301", "S235JR", "1.4301"}, "filler \"1.4301\" not found in FILLER.DB"},
      {{"Cr=1,Zz=2", "S235JR", "ER309L"},
       "base material A \"Cr=1,Zz=2\": bad composition text: unknown element \"Zz\""},
      {{"Cr=x", "S235JR", "ER309L"}, "bad number \"x\" for Cr"},
      {{"Cr=100.1", "S235JR", "ER309L"},
       "base material A \"Cr=100.1\": bad composition text: Cr=100.1: outside 0 to 100 %"},
      {{"1.4301", "Ni=-2", "ER309L"}, "base material B \"Ni=-2\": bad composition text: Ni=-2: outside 0 to 100 %"},
      {{"1.4301", "S235JR", "Cr=20,N=0.06"},
       "filler \"Cr=20,N=0.06\": bad composition text: N=0.06: N is in ppm, so 0.06 % is N=600"},
      {{"1.4301", "S235JR", "N=250000"}, "N=250000: N outside 0 to 100000 ppm"},
      {{"--threads", "0", "--batch", "x.csv"}, "--threads \"0\": not a number from 1 to 256"},
      {{"--share-b", "100.1", "1.4301", "S235JR", "ER309L"}, "--share-b \"100.1\": not a per cent from 0 to 100"},
      {{"--dilution", "-5", "1.4301", "S235JR", "ER309L"}, "--dilution \"-5\": not a per cent from 0 to 100"},
      {{"1.4301", "S235JR"}, "expected three materials A B F, got 2"},
      {{"--verbose", "1.4301", "S235JR", "ER309L"}, "unknown option --verbose"},
      {{"--base-db", "NONE.DB", "1.4301", "S235JR", "ER309L"}, "cannot read NONE.DB: No such file or directory"},
      {{"--lang", "NONE.TXT", "1.4301", "S235JR", "ER309L"}, "cannot read NONE.TXT: No such file or directory"},
      {{"--lang", "BASEMAT.DB", "1.4301", "S235JR", "ER309L"}, "BASEMAT.DB: not a language text file"},
      {{"--batch", "NONE.CSV"}, "cannot read NONE.CSV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ToolRun r = Calc(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, testing::StartsWith("dlx_calc: "));
    EXPECT_THAT(r.err, HasSubstr(c.message));
  }
}

TEST_F(CalcEndToEnd, ADatabaseHeldByTheProgramIsReadButNotDuringARefill) {
  LockedOpen held = OpenLockedReadWrite((folder_ / "BASEMAT.DB").string(), false);
  ASSERT_TRUE(held.file);
  const ToolRun r = Calc({"1.4301", "S235JR", "ER309L"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(held.file->GuardWholeContent(), 0);
  const ToolRun refilled = Calc({"1.4301", "S235JR", "ER309L"});
  EXPECT_EQ(refilled.exitCode, 2);
  EXPECT_THAT(refilled.err, HasSubstr("cannot read BASEMAT.DB: in use by another program"));
}

// Without DILUMIX.DFT, or with one whose language file is gone, the texts are the English
// ones shipped with the program (found from the built tool); only a named file must exist.
TEST_F(CalcEndToEnd, RunsInAnyFolderWithoutConfiguration) {
  const std::string expected = Calc({"--json", "1.4301", "S235JR", "ER309L"}).out;
  ASSERT_THAT(expected, HasSubstr("\"phaseText\":\"Austenite + ferrite (2.7 %)\""));
  fs::remove(folder_ / "ENGLISH.TXT");
  const ToolRun lost = Calc({"--json", "1.4301", "S235JR", "ER309L"});  // DILUMIX.DFT names a missing file
  EXPECT_EQ(lost.exitCode, 0) << lost.err;
  EXPECT_EQ(lost.out, expected);
  for (const char* bad : {"", "garbage"}) {
    Put("DILUMIX.DFT", bad);
    const ToolRun r = Calc({"--json", "1.4301", "S235JR", "ER309L"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, expected);
  }
  fs::remove(folder_ / "DILUMIX.DFT");
  EXPECT_EQ(Calc({"--json", "1.4301", "S235JR", "ER309L"}).out, expected);
  // Inline compositions need no file at all.
  for (const char* name : {"BASEMAT.DB", "FILLER.DB"}) fs::remove(folder_ / name);
  const ToolRun inlineOnly = Calc({"Cr=18,Ni=8", "C=0.17,Mn=1.3", "Cr=23.5,Ni=13.5"});
  EXPECT_EQ(inlineOnly.exitCode, 0) << inlineOnly.err;
  EXPECT_EQ(inlineOnly.err, "");
  const ToolRun named = Calc({"--lang", "ENGLISH.TXT", "Cr=18", "Cr=18", "Cr=18"});
  EXPECT_EQ(named.exitCode, 2);
  EXPECT_EQ(named.err, "dlx_calc: cannot read ENGLISH.TXT: No such file or directory\n");
}

TEST_F(CalcEndToEnd, BatchGivesOneResultPerLine) {
  Put("joints.csv",
      "1.4301,S235JR,ER309L,50,30\r\n"
      "\"Cr=20,Ni=10\",1.4301,ER309L,0,30\r\n"
      "nope,1.4301,ER309L\r\n"
      "\r\n"
      "1.4301,1.4301,ER309L\r\n"
      "1.4301,S235JR,ER309L,50,130\r\n");
  const ToolRun csv = Calc({"--batch", "joints.csv", "--dilution", "20"});
  EXPECT_EQ(csv.exitCode, 2);
  EXPECT_EQ(csv.err,
            "dlx_calc: joints.csv:3: base material A \"NOPE\" not found in BASEMAT.DB\n"
            "dlx_calc: joints.csv:6: dilution \"130\": not a per cent from 0 to 100\n");
  std::vector<std::string> lines;
  std::istringstream rows(csv.out);
  for (std::string line; std::getline(rows, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0],
            "A,B,F,shareB,dilution,phaseField,outside,phaseText,zoneText,inHexagon,zones,"
            "classicFerriteBand,classicFerritePercent,deLongBand,deLongFn,deLongPercent,deLongFnText,"
            "deLongPercentText,wrcBand,wrcFn,wrcFnText,C,Si,Mn,Cr,Ni,Mo,Nb,N,Cu,Spare,"
            "classicCrEq,classicNiEq,deLongCrEq,deLongNiEq,wrcCrEq,wrcNiEq,weldPren16N,weldPren27N,error");
  EXPECT_THAT(lines[1], testing::StartsWith("1.4301,S235JR,ER309L,50,30,7,false,Austenite + ferrite (2.7 %),"));
  EXPECT_THAT(lines[2], testing::StartsWith("\"Cr=20,Ni=10\",1.4301,ER309L,0,30,7,false,"));
  EXPECT_THAT(lines[3], testing::StartsWith("nope,1.4301,ER309L,,,"));
  EXPECT_THAT(lines[3], testing::EndsWith(",\"base material A \"\"NOPE\"\" not found in BASEMAT.DB\""));
  EXPECT_THAT(lines[4], testing::StartsWith("1.4301,1.4301,ER309L,50,20,"));  // the options' ratios
  const auto columns = [](const std::string& l) { return std::count(l.begin(), l.end(), ','); };
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (i != 2) {  // its quoted composition holds a comma
      EXPECT_EQ(columns(lines[i]), columns(lines[0])) << lines[i];
    }
  }

  const ToolRun json = Calc({"--batch", "joints.csv", "--json"});
  EXPECT_EQ(json.exitCode, 2);
  EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 5);
  EXPECT_THAT(json.out, HasSubstr("\n{\"error\":\"base material A \\\"NOPE\\\" not found in BASEMAT.DB\"}\n"));
}

// A batch as spreadsheet programs save one: blank cells, semicolons with decimal commas, and
// names typed in lower case, which every format gives as the database holds them.
TEST_F(CalcEndToEnd, BatchCellsAsSpreadsheetsWriteThem) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> options;
    std::string firstRow;  // up to and with the phase field
  };
  const std::vector<Case> cases = {
      {"blank cells are left out", "1.4301,s235jr,er309l,,\r\n", {"--dilution", "20"}, "1.4301,S235JR,ER309L,50,20,7,"},
      {"one blank cell", "1.4301,S235JR,ER309L,40,\n", {}, "1.4301,S235JR,ER309L,40,30,7,"},
      {"semicolons and decimal commas",
       "A;B;F;share B;dilution\n1.4301;S235JR;ER309L;40,5;25\n",
       {},
       "1.4301,S235JR,ER309L,40.5,25,7,"},
      {"semicolons in and out",
       "1.4301;S235JR;ER309L;40,5;25\n",
       {"--separator", ";"},
       "1.4301;S235JR;ER309L;40,5;25;7;"},
      {"told semicolons", "1.4301;S235JR;ER309L;40.5;25\n", {"--separator=;"}, "1.4301;S235JR;ER309L;40,5;25;7;"},
      // Its header would read as two fields of semicolons.
      {"told commas",
       "A,B,F,share;B,dilution\n1.4301,S235JR,ER309L,40,25\n",
       {"--separator=,"},
       "1.4301,S235JR,ER309L,40,25,7,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("joints.csv", c.file);
    std::vector<std::string> args = {"--batch", "joints.csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun r = Calc(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::size_t rowStart = r.out.find('\n') + 1;
    EXPECT_EQ(r.out.substr(rowStart, c.firstRow.size()), c.firstRow);
  }
  // With semicolons every number has a decimal comma, and no field is quoted for a comma.
  Put("joints.csv", "1.4301;S235JR;C=0.02,Cr=23.5,Ni=13.5\n");
  const ToolRun semicolons = Calc({"--batch", "joints.csv", "--separator", ";"});
  const std::string row = semicolons.out.substr(semicolons.out.find('\n') + 1);
  EXPECT_THAT(row, testing::StartsWith("1.4301;S235JR;C=0.02,Cr=23.5,Ni=13.5;50;30;"));
  EXPECT_THAT(row, HasSubstr(";Austenite + ferrite ("));
  EXPECT_EQ(row.find('.', row.find(";0,")), std::string::npos) << row;
  EXPECT_THAT(semicolons.out, testing::StartsWith("A;B;F;shareB;dilution;phaseField;"));
  // A comma decimal in a comma-separated file is refused, naming the field.
  Put("joints.csv", "1.4301,S235JR,ER309L,\"40,5\",25\n");
  const ToolRun refused = Calc({"--batch", "joints.csv"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err, "dlx_calc: joints.csv:1: shareB \"40,5\": not a per cent from 0 to 100\n");
}

TEST_F(CalcEndToEnd, BatchSkipsItsHeaderAndCommentsAndReadsStandardInput) {
  const std::string joints =
      "# joints of the new vessel\n"
      "base A,base B,filler,share of B,dilution\n"
      "1.4301,s235jr,ER309L,50,30\n"
      "  # left out for now: 1.4301,S235JR,ER309L\n"
      "S235JR,1.4301,ER309L,25,33.3\n";
  Put("joints.csv", joints);
  const ToolRun fromFile = Calc({"--batch", "joints.csv", "--json"});
  ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_EQ(fromFile.err, "");
  EXPECT_EQ(std::count(fromFile.out.begin(), fromFile.out.end(), '\n'), 2);
  EXPECT_THAT(fromFile.out, testing::StartsWith(
                                "{\"A\":\"1.4301\",\"B\":\"S235JR\",\"F\":\"ER309L\",\"shareB\":50,\"dilution\":30,"));
  EXPECT_THAT(fromFile.out,
              HasSubstr("\n{\"A\":\"S235JR\",\"B\":\"1.4301\",\"F\":\"ER309L\",\"shareB\":25,\"dilution\":33.3,"));
  const ToolRun fromInput = CalcWithInput({"--batch", "-", "--json"}, "joints.csv");
  EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
  EXPECT_EQ(fromInput.out, fromFile.out);
  // Only a first line is a header, and only when its ratio fields are both no numbers.
  Put("joints.csv", "1.4301,S235JR,ER309L,50,30\nbase A,base B,filler,share of B,dilution\n");
  const ToolRun late = CalcWithInput({"--batch", "-"}, "joints.csv");
  EXPECT_EQ(late.exitCode, 2);
  EXPECT_EQ(late.err, "dlx_calc: stdin:2: shareB \"share of B\": not a per cent from 0 to 100\n");
  Put("joints.csv", "1.4301,S235JR,ER309L,x,30\n");
  EXPECT_EQ(Calc({"--batch", "joints.csv"}).err,
            "dlx_calc: joints.csv:1: shareB \"x\": not a per cent from 0 to 100\n");
}

// Many lines, good and failing, shared out over threads: the same bytes as one thread.
TEST_F(CalcEndToEnd, BatchOverThreadsGivesTheBytesOfOneThread) {
  std::string joints = "A,B,F,shareB,dilution\n";
  const char* members[] = {"1.4301", "S235JR", "Cr=25,Ni=20", "nope", "Cr=45"};
  for (int i = 0; i < 6000; ++i) {
    joints += std::string(members[i % 5]) + "," + members[(i / 5) % 5] + ",ER309L," + std::to_string(i % 101) + "," +
              std::to_string(i % 97) + "\n";
  }
  Put("joints.csv", joints);
  for (const char* format : {"--json", "--dilution=30"}) {
    const ToolRun one = Calc({"--batch", "joints.csv", format, "--threads", "1"});
    ASSERT_EQ(one.exitCode, 2);
    ASSERT_THAT(one.err, HasSubstr("joints.csv:5: base material A \"NOPE\" not found"));
    for (const char* threads : {"3", "8"}) {
      const ToolRun many = Calc({"--batch", "joints.csv", format, "--threads", threads});
      EXPECT_EQ(many.exitCode, 2);
      EXPECT_TRUE(many.out == one.out) << format << " " << threads;
      EXPECT_TRUE(many.err == one.err) << format << " " << threads;
    }
  }
}

TEST_F(CalcEndToEnd, BatchEndsAtADatabaseThatCannotBeRead) {
  fs::remove(folder_ / "FILLER.DB");
  Put("joints.csv", "\"Cr=20,Ni=10\",1.4301,Cr=23\n1.4301,1.4301,ER309L\n1.4301,1.4301,ER309L\n");
  for (const char* threads : {"1", "4"}) {
    const ToolRun r = Calc({"--batch", "joints.csv", "--json", "--threads", threads});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "dlx_calc: cannot read FILLER.DB: No such file or directory\n");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);  // the joint before it
  }
}

TEST_F(CalcEndToEnd, OutsideLineInABatchKeepsTheColumns) {
  Put("joints.csv", "Cr=45,Cr=45,Cr=45\n1.4301,S235JR,ER309L\n");
  const ToolRun r = Calc({"--batch", "joints.csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string header = r.out.substr(0, r.out.find('\n'));
  const std::string outside = r.out.substr(header.size() + 1, r.out.find('\n', header.size() + 1) - header.size() - 1);
  EXPECT_THAT(outside, testing::StartsWith("Cr=45,Cr=45,Cr=45,50,30,0,true,"));
  EXPECT_EQ(std::count(outside.begin(), outside.end(), ','), std::count(header.begin(), header.end(), ','));
}

TEST_F(CalcEndToEnd, BatchRecordsMayRunOverLinesInsideQuotes) {
  Put("joints.csv",
      "\"Cr=20,\nNi=10\",1.4301,ER309L,50,30\n"
      "\"Cr=20,\nXx=1\",1.4301,ER309L,50,30\n"
      "1.4301,1.4301,ER309L,40\n"
      "\"Cr=20,1.4301,ER309L\n");
  const ToolRun r = Calc({"--batch", "joints.csv", "--json"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err,
            "dlx_calc: joints.csv:3: base material A \"Cr=20, Xx=1\": bad composition text: unknown element \"Xx\"\n"
            "dlx_calc: joints.csv:5: expected 5 fields A,B,F,shareB,dilution, got 4\n"
            "dlx_calc: joints.csv:6: a quoted field is not closed before the end of the file\n");
  EXPECT_THAT(r.out, testing::StartsWith("{\"A\":\"composition A\",\"B\":\"1.4301\",\"F\":\"ER309L\",\"shareB\":50,"));
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4);  // one result per record
}

TEST_F(CalcEndToEnd, AFullDiskIsAnErrorNotASilentLoss) {
  const std::string command = "cd " + ShellQuoted(folder_.string()) + " && " + ShellQuoted(DLX_CALC_BINARY) +
                              " --json 1.4301 S235JR ER309L > /dev/full 2> err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_THAT(ReadAll(folder_ / "err.txt"), HasSubstr("dlx_calc: writing the results: No space left on device"));
}

TEST_F(CalcEndToEnd, HelpGoesToStandardOutput) {
  const ToolRun r = Calc({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.out, testing::StartsWith("usage: dlx_calc [options] A B F\n"));
  // It speaks of the files and options a user knows, not of the language file's slots.
  EXPECT_THAT(r.out, testing::Not(HasSubstr("slot")));
  for (const char* option : {"--base-db", "--filler-db", "--lang", "--batch FILE", "--threads", "DILUMIX.DFT",
                             "FILE - ", "working folder"}) {
    EXPECT_THAT(r.out, HasSubstr(option));
  }
  // Every option is listed before the closing words on databases and exit codes.
  const std::size_t closing = r.out.find("Databases are only read");
  ASSERT_NE(closing, std::string::npos);
  EXPECT_EQ(r.out.find("\n  --", closing), std::string::npos) << r.out.substr(closing);
  EXPECT_THAT(r.out, testing::EndsWith("otherwise.\n"));
}

// The shipped exchange files, imported with dlx_imp, and the shipped language files.
TEST_F(CalcEndToEnd, ShippedDatabasesAndLanguages) {
  fs::remove(folder_ / "BASEMAT.DB");
  fs::remove(folder_ / "FILLER.DB");
  ASSERT_EQ(RunIn(DLX_IMP_BINARY, {(SourceDir() / "data" / "BASEMAT.ASC").string(), "BASEMAT.DB"}).exitCode, 0);
  ASSERT_EQ(RunIn(DLX_IMP_BINARY, {(SourceDir() / "data" / "FILLER.ASC").string(), "FILLER.DB"}).exitCode, 0);
  const ToolRun english = Calc({"--json", "1.4301", "S235JR", "ER309L"});
  ASSERT_EQ(english.exitCode, 0) << english.err;
  EXPECT_THAT(english.out,
              HasSubstr("\"phaseField\":7,\"outside\":false,\"phaseText\":\"Austenite + ferrite (2.7 %)\""));
  EXPECT_THAT(english.out, HasSubstr("\"points\":{\"classic\":{\"A\":[19,10.1]"));

  fs::copy_file(SourceDir() / "data" / "DEUTSCH.TXT", folder_ / "DEUTSCH.TXT");
  const ToolRun german = Calc({"--lang", "DEUTSCH.TXT", "--json", "1.4301", "S235JR", "ER309L"});
  ASSERT_EQ(german.exitCode, 0) << german.err;
  EXPECT_NE(german.out, english.out);
  EXPECT_THAT(german.out, HasSubstr("\"phaseField\":7,"));
  EXPECT_THAT(german.out, HasSubstr("\"zoneText\":\"keine (g\xC3\xBCnstig)\""));  // code page 437 as UTF-8
}

}  // namespace
}  // namespace dlx
