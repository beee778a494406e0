/*
 * Gives a test a fresh pair of database files, a scripted PC and helpers that fill the tables,
 * queue keys and read back the screen or the files. SetUp creates the folder before it opens the
 * tables in it, and TearDown closes them before it deletes the folder. A test seeds the tables,
 * queues its keys and calls the code under test, which takes the keys from the queue as it runs.
 * Screen contents come back as text, one line per row, so that expectations can be written as
 * strings.
 */
#pragma once
// What the material screen tests share: a scripted PC with its kit, the shipped English
// text, and both databases as real files in a folder of their own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/text/lang_text.h"
#include "core/materials/material_databases.h"
#include "platform/pc/scripted_pc.h"
#include "screens/kit/screen_kit.h"

namespace dlx {

// Scan codes of the extended keys the tests press.
namespace scan {
inline constexpr std::uint8_t kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF5 = 0x3F, kF10 = 0x44, kHome = 0x47, kUp = 0x48,
                              kPgUp = 0x49, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51;
}

inline MaterialRecord Material(std::string_view name, std::initializer_list<std::pair<Element, double>> values = {}) {
  MaterialRecord r;
  r.name.Assign(name);
  for (const auto& [element, value] : values) r.composition.Set(element, value);
  return r;
}

// Needs DLX_SOURCE_DIR to name the source tree. A file that can't be parsed is reported as a test
// failure, and an empty LangText is returned so that the fixture can still be built.
inline LangText EnglishText() {
  const std::string path = std::string(std::getenv("DLX_SOURCE_DIR")) + "/data/ENGLISH.TXT";
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::optional<LangText> text = ParseLangText(bytes);
  EXPECT_TRUE(text.has_value()) << path;
  return text ? *text : LangText();
}

class MaterialScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process number and the test name keep tests that run at the same time in separate
    // folders. A folder left over under the same name is removed first, so the tables start empty.
    folder_ = std::filesystem::temp_directory_path() /
              ("dlx_mscreens_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    databases_.emplace(OpenTable("BASE.DB"), OpenTable("FILLER.DB"));
    // Questions are answered with the keys of the loaded language, so the kit must know them
    // before a test asks one.
    kit_.SetYesNoKeys(text_.YesNoKeys());
  }
  void TearDown() override {
    databases_->Close();
    std::filesystem::remove_all(folder_);
  }

  MaterialDatabases& Databases() { return *databases_; }
  MaterialTable& Table(MaterialRole role) { return databases_->TableFor(role); }
  // Appends: the count is read again for each record, and a second call adds to the records
  // already there.
  void Seed(MaterialRole role, const std::vector<MaterialRecord>& records) {
    for (const MaterialRecord& r : records) Table(role).PutRecord(Table(role).Count(), r);
  }
  // Records named "prefix1", "prefix2", ... with Cr = the number.
  void SeedNumbered(MaterialRole role, int count, std::string_view prefix = "M") {
    // Numbering starts at 1 while table indexes start at 0, so M5 is record 4. It starts again
    // with each call.
    for (int i = 1; i <= count; ++i) {
      Seed(role, {Material(std::string(prefix) + std::to_string(i), {{Element::Cr, i}})});
    }
  }
  std::vector<std::string> Names(MaterialRole role) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Table(role).Count(); ++i) names.push_back(Table(role).Record(i).name.Str());
    return names;
  }
  std::vector<std::uint8_t> FileBytes(MaterialRole role) {
    // Reads the file by its path instead of asking the table, which shows what has really been
    // written.
    std::ifstream in(Table(role).Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The records the file holds, decoded.
  std::vector<MaterialRecord> FileRecords(MaterialRole role) {
    const std::vector<std::uint8_t> bytes = FileBytes(role);
    std::vector<MaterialRecord> records;
    // Goes on only while a whole record is left, so an incomplete one at the end is not decoded.
    for (std::size_t at = 0; at + kMaterialRecordSize <= bytes.size(); at += kMaterialRecordSize) {
      records.push_back(MaterialRecord::Decode(std::span(bytes).subspan(at).first<kMaterialRecordSize>()));
    }
    return records;
  }

  void Type(std::string_view keys) { pc_.QueueKeys(keys); }
  void Press(std::uint8_t scanCode) { pc_.QueueExtended(scanCode); }

  std::string Text(int top, int bottom, int left = 1, int right = kScreenColumns) const {
    return ScreenText(pc_.Screen(), top, bottom, left, right);
  }
  std::string Attrs(int top, int bottom, int left = 1, int right = kScreenColumns) const {
    return AttrGrid(pc_.Screen(), kLegend, top, bottom, left, right);
  }
  // Status line, trailing blanks dropped.
  std::string Status() const {
    std::string line = Text(25, 25);
    line.pop_back();
    // On a blank line the search returns npos, and npos + 1 is 0, which gives an empty string.
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }

  const std::map<std::uint8_t, char> kLegend = {{0x07, '.'}, {0x1F, 'N'}, {0x70, 'S'}, {0x71, 'F'},
                                                {0x3E, 'P'}, {0x3F, 'T'}, {0x1E, 'H'}};
  LangText text_ = EnglishText();
  ScriptedPc pc_;
  // Built from pc_, so it must stay declared after it: members are initialized in the order of
  // their declaration.
  ScreenKit kit_{pc_};

 private:
  MaterialTable OpenTable(const std::string& fileName) {
    // The folder has just been created, so opening has to create the file too. The table also gets
    // the path, which FileBytes reads from.
    const std::string path = (folder_ / fileName).string();
    LockedOpen opened = OpenLockedReadWrite(path, true);
    EXPECT_TRUE(opened.file.has_value()) << path;
    return MaterialTable(path, std::move(*opened.file));
  }

  std::filesystem::path folder_;
  std::optional<MaterialDatabases> databases_;
};

}  // namespace dlx
