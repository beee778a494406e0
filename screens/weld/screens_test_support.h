#pragma once
// What the screen tests of the weld screens share: a scripted PC with its kit, the two
// databases in a fresh folder, the shipped English text, and compositions placed at a point.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/lang_text.h"
#include "core/materials/material_databases.h"
#include "testing/test_compositions.h"
#include "platform/pc/scripted_pc.h"
#include "screens/kit/screen_kit.h"

namespace dlx::testing_support {

// Scan codes of the extended keys the tests press.
inline constexpr std::uint8_t kF1Scan = 0x3B, kF2Scan = 0x3C, kF3Scan = 0x3D, kF5Scan = 0x3F, kF8Scan = 0x42,
                              kF9Scan = 0x43, kF10Scan = 0x44, kUpScan = 0x48, kDownScan = 0x50, kPgDnScan = 0x51;

inline MaterialRecord Record(std::string_view name, const Composition& c) {
  MaterialRecord r;
  r.name.Assign(name);
  r.composition = c;
  return r;
}

// A screen holding `memory`, to read a copy taken earlier.
inline TextScreen TextScreenFrom(const TextScreenMemory& memory) {
  TextScreen screen;
  screen.Memory() = memory;
  return screen;
}

inline LangText EnglishText() {
  const char* source = std::getenv("DLX_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source ? source : ".") / "data" / "ENGLISH.TXT", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::optional<LangText> text = ParseLangText(bytes);
  EXPECT_TRUE(text.has_value());
  return text ? *text : LangText();
}

class WeldScreenTest : public testing::Test {
 protected:
  WeldScreenTest() {
    folder_ = std::filesystem::temp_directory_path() /
              ("dlx_wscreens_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    kit_.SetYesNoKeys(text_.YesNoKeys());
  }
  ~WeldScreenTest() override {
    if (databases_) databases_->Close();
    std::filesystem::remove_all(folder_);
  }

  std::string BasePath() const { return (folder_ / "BASEMAT.DB").string(); }
  std::string FillerPath() const { return (folder_ / "FILLER.DB").string(); }

  // Both database files written with these records (in this order) and loaded.
  MaterialDatabases& Databases(const std::vector<MaterialRecord>& base, const std::vector<MaterialRecord>& filler) {
    if (databases_) databases_->Close();  // releases the files' locks
    databases_.reset();
    WriteRecords(BasePath(), base);
    WriteRecords(FillerPath(), filler);
    databases_.emplace(OpenTable(BasePath()), OpenTable(FillerPath()));
    return *databases_;
  }

  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string Text(int top, int bottom, int left = 1, int right = kScreenColumns) const {
    return ScreenText(pc_.Screen(), top, bottom, left, right);
  }
  std::string Attrs(int top, int bottom, int left = 1, int right = kScreenColumns) const {
    return AttrGrid(pc_.Screen(), kLegend, top, bottom, left, right);
  }

  // A main form stand-in: the whole screen in NormalAttr with a status line, the field
  // attribute current and the cursor shown, as the form leaves things when it calls.
  void DrawForm() {
    ClearPage(kit_);
    WriteAt(kit_, 3, 5, "THE MAIN FORM");
    ShowStatus(kit_, "form status");
    pc_.Screen().SetTextAttr(kit_.Attributes().FieldAttr);
    pc_.SetCursorShape(kit_.StartCursorShape());
  }

  void Press(std::uint8_t scan) { pc_.QueueExtended(scan); }
  void Type(std::string_view keys) { pc_.QueueKeys(keys); }

  // Legend of the attribute grids: the six attributes and the PC's start attribute.
  const std::map<std::uint8_t, char> kLegend = {{0x07, '.'}, {0x1F, 'N'}, {0x70, 'S'}, {0x71, 'F'},
                                                 {0x3E, 'P'}, {0x3F, 'T'}, {0x1E, 'H'}};

  ScriptedPc pc_;
  ScreenKit kit_{pc_};
  LangText text_ = EnglishText();
  std::optional<MaterialDatabases> databases_;

 private:
  static void WriteRecords(const std::string& path, const std::vector<MaterialRecord>& records) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const MaterialRecord& r : records) {
      const RecordBytes b = r.Encode();
      out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
  }
  static MaterialTable OpenTable(const std::string& path) {
    LockedOpen opened = OpenLockedReadWrite(path, false);
    EXPECT_TRUE(opened.file.has_value()) << path;
    MaterialTable table(path, std::move(*opened.file));
    std::uint64_t records = 0;
    EXPECT_TRUE(table.Load(records));
    return table;
  }

  std::filesystem::path folder_;
};

}  // namespace dlx::testing_support
