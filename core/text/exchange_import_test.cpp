#include "core/text/exchange_import.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/system/file.h"
#include "core/text/exchange_format.h"
#include "testing/scratch_folder.h"

namespace dlx {
namespace {

using testing_support::ReadFileBytes;
using testing_support::ScratchFolder;
using testing_support::Sync;
using testing_support::WriteFileBytes;

struct Outcome {
  std::string records;
  std::optional<std::string> error;  // where the bad number is
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome Import(const std::string& text, std::size_t threads, std::size_t partBytes) {
  const ScratchFolder folder("import", Sync::kCheap);
  WriteFileBytes(folder / "in.asc", text);
  std::optional<File> ascii = File::Open((folder / "in.asc").string(), OpenMode::kRead);
  std::optional<File> database = File::Open((folder / "out.db").string(), OpenMode::kCreateReadWrite);
  Outcome outcome;
  try {
    FileWriter out(*database);
    ImportRecords(*ascii, out, threads, partBytes);
  } catch (const InvalidExchangeNumber& e) {
    outcome.error = e.Where();
  }
  outcome.records = ReadFileBytes(folder / "out.db");
  return outcome;
}

// Exchange files as they come: both layouts, values over several lines, remarks and empty
// lines (enough of them that a part holds no material's start), names made of numbers, long names, every line end, and
// now and then a bad number, a Ctrl-Z or values missing at the end.
class ExchangeFileMaker {
 public:
  explicit ExchangeFileMaker(unsigned seed) : random_(seed) {}

  std::string Make() {
    lineEnd_ = Pick<std::string>({"\r\n", "\n", "\r", ""});  // "": a line end of its own for each line
    std::string text;
    if (Chance(2)) Line(text, "# File produced by dlx_exp");
    const int materials = 20 + Number(120);
    const int bad = Chance(4) ? Number(materials) : -1;
    for (int m = 0; m < materials; ++m) Material(text, m == bad);
    if (Chance(6)) text.resize(text.size() - 1 - static_cast<std::size_t>(Number(20)));  // values missing
    if (Chance(6)) text.insert(static_cast<std::size_t>(Number(static_cast<int>(text.size()))), "\x1A");
    return text;
  }

 private:
  int Number(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }
  bool Chance(int oneIn) { return Number(oneIn) == 0; }
  template <typename T>
  T Pick(std::initializer_list<T> choices) {
    return *(choices.begin() + Number(static_cast<int>(choices.size())));
  }

  void Line(std::string& text, const std::string& line) {
    text += line;
    text += lineEnd_.empty() ? Pick<std::string>({"\r\n", "\n", "\r"}) : lineEnd_;
  }

  std::string Value(int i) {
    std::array<char, 32> buffer;
    const double v = Number(3000) / 100.0;
    switch (Number(4)) {
      case 0: std::snprintf(buffer.data(), buffer.size(), i == 7 ? "%11.1f" : "%9.2f", v); break;
      case 1: std::snprintf(buffer.data(), buffer.size(), "%g", v); break;
      case 2: std::snprintf(buffer.data(), buffer.size(), "%-7.3f", -v); break;
      default: std::snprintf(buffer.data(), buffer.size(), "%.1f", v); break;
    }
    return buffer.data();
  }

  void Material(std::string& text, bool bad) {
    for (int i = Chance(5) ? Number(3) : 0; i > 0; --i) Line(text, Chance(2) ? "" : "# a remark");
    Line(text, Pick<std::string>({"MAT" + std::to_string(Number(100000)), "1.4301", "316L", "1 2 3 4 5",
                                  "a name longer than fifteen", "\tX5CrNi18-10"}));
    const int badAt = bad ? Number(8) : -1;
    std::string line;
    for (int i = 0; i < 8; ++i) {
      line += i == badAt ? " 1,5" : Value(i);
      line += Pick<std::string>({"", " ", "\t"});
      if (Chance(6)) {  // the values go on on the next line
        Line(text, line);
        line.clear();
        // Now and then so many empty lines that a part holds no material's start.
        const int empty = Chance(8) ? 40 : Chance(3) ? 1 : 0;
        for (int n = 0; n < empty; ++n) Line(text, "");
      }
    }
    Line(text, line);
  }

  std::mt19937 random_;
  std::string lineEnd_;
};

// Parts of every size from a few lines up, so that they fall on every kind of line: the
// records, the error and its line are those of one reader from the start.
TEST(ExchangeImport, ReadInPartsItIsAsReadFromTheStart) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    const std::string text = ExchangeFileMaker(seed).Make();
    const Outcome whole = Import(text, 1, kImportPartBytes);
    for (const std::size_t partBytes : {std::size_t{40}, std::size_t{97}, std::size_t{256}, std::size_t{1000}}) {
      ASSERT_EQ(Import(text, 3, partBytes), whole) << "seed " << seed << ", parts of " << partBytes;
    }
  }
}

// The records of a file that reads without a fault come out whole, and a bad number far into
// the file is said at its own line.
TEST(ExchangeImport, PartsKeepTheRecordsAndTheLineOfABadNumber) {
  std::string text;
  for (int m = 0; m < 500; ++m) {
    text += "M" + std::to_string(m) + "\r\n";
    text += m == 420 ? "1 2 3 4 5 6 x 8\r\n"
                     : "     0.05     0.40     1.50    18.50     9.50     0.00     0.00      600.0\r\n";
  }
  const Outcome parts = Import(text, 4, 512);
  EXPECT_EQ(parts.records.size(), 420 * kMaterialRecordSize);
  EXPECT_EQ(parts.error, "line 842, material \"M420\": \"x\" is not a number");
}

}  // namespace
}  // namespace dlx
