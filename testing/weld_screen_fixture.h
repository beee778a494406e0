#pragma once
// What the screen tests of the weld screens share: a scripted PC with its kit, the two
// databases in a fresh folder, the shipped English text, and compositions placed at a point.

#include <gtest/gtest.h>

#include <fstream>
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
#include "testing/test_compositions.h"
#include "testing/test_texts.h"

namespace dlx::testing_support {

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

class WeldScreenTest : public testing::Test {
 protected:
  WeldScreenTest() { kit_.SetYesNoKeys(text_.YesNoKeys()); }
  ~WeldScreenTest() override {
    if (databases_) databases_->Close();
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

  static std::string FileBytes(const std::string& path) { return ReadFileBytes(path); }

  std::string Text(int top, int bottom, int left = 1, int right = kScreenColumns) const {
    return ScreenText(pc_.Screen(), top, bottom, left, right);
  }
  std::string Attrs(int top, int bottom, int left = 1, int right = kScreenColumns) const {
    return AttrGrid(pc_.Screen(), kAttrLegend, top, bottom, left, right);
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
    EXPECT_EQ(table.Load().refusal, MaterialTable::LoadOutcome::Refusal::kNone);
    return table;
  }

  ScratchFolder folder_{"dlx_wscreens"};
};

}  // namespace dlx::testing_support
