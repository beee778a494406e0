/*
 * Gives each material screen test its own pair of database files, opened in a new folder, and a
 * scripted PC whose screen can be read back as text or attributes. A test seeds the tables, queues
 * keys, runs a screen, and then compares the tables in memory, the bytes on disk and the display.
 * Setup creates the folder before the tables, and teardown closes the databases before the folder
 * goes.
 */
#pragma once
// What the material screen tests share: a scripted PC with its kit, the shipped English
// text, and both databases as real files in a folder of their own, where syncing is cheap
// (deleting a record replaces the whole file).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/materials/material_databases.h"
#include "core/text/lang_text.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/scripted_pc.h"
#include "screens/kit/screen_kit.h"
#include "testing/attr_legend.h"
#include "testing/scratch_folder.h"
#include "testing/test_texts.h"

namespace dlx {

inline MaterialRecord Material(std::string_view name, std::initializer_list<std::pair<Element, double>> values = {}) {
  MaterialRecord r;
  r.name.Assign(name);
  for (const auto& [element, value] : values) r.composition.Set(element, value);
  return r;
}

class MaterialScreenTest : public testing::Test {
 protected:
  // The folder comes first because OpenTable builds its paths from it.
  void SetUp() override {
    folder_.emplace("dlx_mscreens", testing_support::Sync::kCheap);
    databases_.emplace(OpenTable("BASE.DB"), OpenTable("FILLER.DB"));
    kit_.SetYesNoKeys(text_.YesNoKeys());
  }
  void TearDown() override {
    databases_->Close();
    folder_.reset();
  }

  MaterialDatabases& Databases() { return *databases_; }
  MaterialTable& Table(MaterialRole role) { return databases_->TableFor(role); }
  // The index is the table's current count, read anew for each record, so records keep the order
  // given and a second call adds to the first.
  void Seed(MaterialRole role, const std::vector<MaterialRecord>& records) {
    for (const MaterialRecord& r : records) Table(role).PutRecord(Table(role).Count(), r);
  }
  // Records named "prefix1", "prefix2", ... with Cr = the number.
  void SeedNumbered(MaterialRole role, int count, std::string_view prefix = "M") {
    for (int i = 1; i <= count; ++i) {
      Seed(role, {Material(std::string(prefix) + std::to_string(i), {{Element::kCr, i}})});
    }
  }
  // Reads the table in memory; FileRecords shows what has reached the disk.
  std::vector<std::string> Names(MaterialRole role) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Table(role).Count(); ++i) names.push_back(Table(role).Record(i).name.Str());
    return names;
  }
  std::vector<std::uint8_t> FileBytes(MaterialRole role) {
    std::ifstream in(Table(role).Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The records the file holds, decoded.
  std::vector<MaterialRecord> FileRecords(MaterialRole role) {
    const std::vector<std::uint8_t> bytes = FileBytes(role);
    std::vector<MaterialRecord> records;
    // Only whole records are decoded: a file of two and a half records yields two, an empty one
    // none.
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
    return AttrGrid(pc_.Screen(), testing_support::kAttrLegend, top, bottom, left, right);
  }
  // Status line, trailing blanks dropped.
  std::string Status() const {
    std::string line = Text(25, 25);
    line.pop_back();
    // On a blank line find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is
    // empty.
    return line.substr(0, line.find_last_not_of(' ') + 1);
  }

  LangText text_ = testing_support::EnglishText();
  ScriptedPc pc_;
  // Built from pc_, which must stay declared above it, since members are initialised in
  // declaration order.
  ScreenKit kit_{pc_};

 private:
  MaterialTable OpenTable(const std::string& fileName) {
    const std::string path = (*folder_ / fileName).string();
    LockedOpen opened = OpenLockedReadWrite(path, true);
    EXPECT_TRUE(opened.file.has_value()) << path;
    return MaterialTable(path, std::move(*opened.file));
  }

  // Declared before databases_ so that it is destroyed after it; both stay empty until SetUp.
  std::optional<testing_support::ScratchFolder> folder_;
  std::optional<MaterialDatabases> databases_;
};

}  // namespace dlx
