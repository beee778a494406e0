#include "screens/main_form/main_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/pc/pc_keys.h"
#include "platform/pc/scripted_pc.h"
#include "screens/kit/key_code.h"
#include "testing/scratch_folder.h"
#include "testing/test_texts.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;

MaterialTable EmptyTable(const fs::path& path) {
  std::ofstream created(path, std::ios::binary);
  LockedOpen opened = OpenLockedReadWrite(path.string(), false);
  return MaterialTable(path.string(), std::move(*opened.file));
}

class MainFormTest : public testing::Test {
 protected:
  MainFormTest() : databases_(EmptyTable(folder_ / "BASEMAT.DB"), EmptyTable(folder_ / "FILLER.DB")) {
    kit_.SetYesNoKeys(text_.YesNoKeys());
    screens_.resultScreen = [this] { calls_.push_back("result"); };
    screens_.materialList = [this](MaterialRole r) { calls_.push_back("list " + std::to_string(static_cast<int>(r))); };
    screens_.materialScan = [this](MaterialRole r) { calls_.push_back("scan " + std::to_string(static_cast<int>(r))); };
  }

  void Key(std::uint8_t scan) { pc_.QueueExtended(scan); }
  void Keys(std::string_view keys) { pc_.QueueKeys(keys); }
  // Moves from the first field to ratio field k (4 or 5) without touching the columns.
  void DownTo(int field) {
    for (int f = 1; f < field; ++f) Key(scan::kDown);
  }
  void Run() {
    Keys(
        "\x1B"
        "Y");  // whatever the test did, it ends by leaving
    RunMainForm(kit_, text_, databases_, state_, screens_);
  }
  std::string Row(int row, int left = 1, int right = kScreenColumns) const {
    return ScreenText(pc_.Screen(), row, row, left, right);
  }

  testing_support::ScratchFolder folder_{"dlx_form"};
  ScriptedPc pc_;
  ScreenKit kit_{pc_};
  LangText text_ = testing_support::EnglishText();
  // A joint whose three names are materials of the tables, so every column belongs together
  // from the start; the filler table also holds ER316L.
  void SeedJoint() {
    databases_.Base().PutRecord(0, Named("1.4301", 18.1));
    databases_.Filler().PutRecord(0, Named("ER2209", 22.5));
    databases_.Filler().PutRecord(1, Named("ER316L", 18.5));
    state_.setup.baseA.name = state_.setup.baseB.name = "1.4301";
    state_.setup.filler.name = "ER2209";
  }
  static MaterialRecord Named(std::string_view name, double chromium) {
    MaterialRecord r;
    r.name.Assign(name);
    r.composition.Set(Element::kCr, chromium);
    return r;
  }
  // The filler each result screen was opened with.
  void WatchResults() {
    screens_.resultScreen = [this] { resultFillers_.push_back(state_.setup.filler); };
  }

  MaterialDatabases databases_;
  MainFormState state_;
  MainFormScreens screens_;
  std::vector<std::string> calls_;
  std::vector<MaterialSlot> resultFillers_;
};

TEST_F(MainFormTest, BuildsTheFormWithItsLabelsFieldsAndAttributes) {
  state_.setup.baseA.name = "1.4301";
  state_.setup.filler.name = std::string(80, 'X');  // from a hand-edited configuration file
  state_.mixRatioTexts = {"25.0", "100.0"};
  Run();
  const TextScreen& s = pc_.Screen();
  EXPECT_EQ(Row(1, 1, 12), " Ver 2.3.1  \n");
  EXPECT_EQ(Row(1, 39 - 22, 39 + 22), text_.Slot(297) + "\n");  // 45 characters from column 17
  EXPECT_EQ(Row(2, 1, 3), "┌──\n");
  EXPECT_EQ(
      Row(19), "├" + [] {
        std::string line;
        for (int i = 0; i < 78; ++i) line += "─";
        return line;
      }() + "┤\n");
  EXPECT_EQ(Row(3, 15, 29), text_.Slot(294) + "\n");
  EXPECT_EQ(Row(5, 15, 30), "1.4301          \n");
  EXPECT_EQ(Row(5, 55, 70), "XXXXXXXXXXXXXXX \n");  // cut to its field
  EXPECT_EQ(Row(7, 8, 8), "C\n");
  EXPECT_EQ(Row(14, 8, 9), "Cu\n");
  EXPECT_EQ(Row(15, 8, 12), "N ppm\n");
  EXPECT_EQ(Row(20, 3, 3 + static_cast<int>(text_.Slot(300).size()) - 1),
            "Share of base material B in the molten base metal  [25.0 ] %\n");
  EXPECT_EQ(Row(22, 55, 59), "100.0\n");
  const std::uint8_t normal = kit_.Attributes().NormalAttr;
  const std::uint8_t field = kit_.Attributes().FieldAttr;
  EXPECT_EQ(s.AttrAt(1, 2), normal);
  EXPECT_EQ(s.AttrAt(8, 7), normal);
  for (int x : {15, 29, 35, 55, 69}) EXPECT_EQ(s.AttrAt(x, 5), field) << x;
  for (int x : {15, 22}) EXPECT_EQ(s.AttrAt(x, 15), field) << x;
  EXPECT_EQ(s.AttrAt(31, 17), field);
  EXPECT_EQ(s.AttrAt(32, 17), normal);
  EXPECT_EQ(s.AttrAt(55, 20), field);
  EXPECT_EQ(s.AttrAt(54, 20), normal);
}

TEST_F(MainFormTest, NamesFromTheLastRunShowTheirMaterialsAtOnce) {
  MaterialRecord steel;
  steel.name.Assign("1.4301");
  steel.composition.Set(Element::kCr, 18.2);
  databases_.Base().PutRecord(0, steel);
  state_.setup.baseA.name = "1.4301";
  state_.setup.baseB.name = "NOT THERE";
  state_.setup.filler.name = "1.4301";  // the filler table does not hold it
  Run();
  EXPECT_EQ(Row(10, 15, 22), "18.20   \n");
  EXPECT_EQ(state_.setup.baseA.composition.Get(Element::kCr), Real48::FromDouble(18.2).ToDouble());
  EXPECT_EQ(Row(10, 35, 42), "        \n");
  EXPECT_EQ(state_.setup.baseB.composition, Composition{});
  EXPECT_EQ(state_.setup.filler.composition, Composition{});
}

TEST_F(MainFormTest, RatiosAreStoredAsFractionsAndOutOfRangeValuesReopenTheField) {
  struct Case {
    std::string typed;
    double fraction;
  };
  // Each case starts from the text the one before left; a full field takes no typing until
  // something is deleted.
  for (const Case& c : {Case{"100\r", 1.0},
                        Case{"100.1\r"
                             "\x08\x08\x08\x08\x08"
                             "20\r",
                             0.2},
                        Case{"-5\r"
                             "7.5\r",
                             0.075},
                        Case{"\x08\x08\x08\x08\r", 0.0}}) {
    DownTo(4);
    Keys(c.typed);
    Run();
    EXPECT_EQ(state_.setup.shareB, Real48::FromDouble(c.fraction).ToDouble()) << c.typed;
    EXPECT_EQ(pc_.KeysLeft(), 0u);
  }
}

TEST_F(MainFormTest, FieldsWrapAroundAndEscAsksBeforeLeaving) {
  std::vector<std::uint16_t> cursorRows;
  pc_.SetKeyWaitHook([&](const TextScreen& s) { cursorRows.push_back(static_cast<std::uint16_t>(s.CursorRow())); });
  Key(scan::kUp);  // field 1 -> dilution
  Keys("\r");      // dilution -> field 1
  Key(scan::kUp);  // -> dilution
  Keys(
      "\x1B"
      "N");  // declined: still the dilution field
  Keys(
      "\x1B"
      "Y");
  RunMainForm(kit_, text_, databases_, state_, screens_);
  ASSERT_GE(cursorRows.size(), 6u);
  EXPECT_EQ(cursorRows[0], 5);   // name field of base A
  EXPECT_EQ(cursorRows[1], 22);  // dilution
  EXPECT_EQ(cursorRows[2], 5);
  EXPECT_EQ(cursorRows[3], 22);
  EXPECT_EQ(cursorRows[5], 22);  // after the declined question
}

TEST_F(MainFormTest, FunctionKeysOpenTheirScreensOnlyWhereTheyBelong) {
  SeedJoint();
  Key(scan::kF2);  // column A: list
  Key(scan::kDown);
  Key(scan::kF5);  // column B: scan
  Key(scan::kDown);
  Key(scan::kF9);  // filler: scan
  Key(scan::kF1);  // result
  Key(scan::kDown);
  Key(scan::kF2);  // ratio field: nothing
  Key(scan::kF5);
  Key(scan::kF1);  // ratio field: result
  Run();
  EXPECT_EQ(calls_, (std::vector<std::string>{"list 1", "scan 2", "scan 3", "result", "result"}));
}

// Unalloyed steel on both sides of a nickel-base filler: the weld point lies above the
// classic diagram, the result screen shows nothing, and the status line says why until a key.
TEST_F(MainFormTest, F1WithTheWeldPointOutsideTheClassicDiagramSaysWhyUntilAKey) {
  MaterialRecord steel = Named("S355J2", 0.0);
  steel.composition.Set(Element::kC, 0.18);
  steel.composition.Set(Element::kMn, 1.4);
  MaterialRecord nickel = Named("ERNICR-3", 20.0);
  nickel.composition.Set(Element::kNi, 72.0);
  nickel.composition.Set(Element::kMn, 3.0);
  databases_.Base().PutRecord(0, steel);
  databases_.Filler().PutRecord(0, nickel);
  state_.setup.baseA.name = state_.setup.baseB.name = "S355J2";
  state_.setup.filler.name = "ERNICR-3";
  std::vector<std::string> statusLines;
  pc_.SetKeyWaitHook([&](const TextScreen& s) { statusLines.push_back(ScreenText(s, 25, 25)); });
  Key(scan::kF1);
  Keys("x");  // the key that ends the message, taken by it
  Run();
  EXPECT_EQ(calls_, (std::vector<std::string>{"result"}));
  ASSERT_GE(statusLines.size(), 3u);
  const std::string& why = text_.Slot(221);
  EXPECT_EQ(statusLines[1], why + std::string(kScreenColumns - why.size(), ' ') + "\n");
  EXPECT_EQ(statusLines[2], statusLines[0]);
  EXPECT_EQ(Row(5, 15, 20), "S355J2\n");
}

TEST_F(MainFormTest, F1WithTheWeldPointInsideSaysNothing) {
  SeedJoint();
  std::vector<std::string> statusLines;
  pc_.SetKeyWaitHook([&](const TextScreen& s) { statusLines.push_back(ScreenText(s, 25, 25)); });
  Key(scan::kF1);
  Run();
  ASSERT_GE(statusLines.size(), 2u);
  EXPECT_EQ(statusLines[1], statusLines[0]);
}

TEST_F(MainFormTest, ANameTypedWithoutEnterIsLookedUpBeforeTheResult) {
  SeedJoint();
  WatchResults();
  DownTo(3);
  Keys("er316l");
  Key(scan::kF1);
  Run();
  ASSERT_EQ(resultFillers_.size(), 1u);
  EXPECT_EQ(resultFillers_[0].name, "ER316L");
  EXPECT_EQ(resultFillers_[0].composition.Get(Element::kCr), Real48::FromDouble(18.5).ToDouble());
  EXPECT_EQ(pc_.KeysLeft(), 0u);
}

TEST_F(MainFormTest, ANameTheTableLacksGetsItsValuesTypedBeforeTheResult) {
  SeedJoint();
  state_.setup.filler.name = "MYSTEEL";  // from the last run, never stored
  WatchResults();
  Key(scan::kF1);  // from column A: the filler's value entry opens
  Keys("0.03\r");  // C
  Key(scan::kF1);  // ends the entry: the result opens
  Key(scan::kF1);  // typed under this name, so no second entry
  Run();
  ASSERT_EQ(resultFillers_.size(), 2u);
  for (const MaterialSlot& filler : resultFillers_) {
    EXPECT_EQ(filler.name, "MYSTEEL");
    EXPECT_EQ(filler.composition.Get(Element::kC), Real48::FromDouble(0.03).ToDouble());
  }
  EXPECT_EQ(Row(7, 55, 62), "0.03    \n");
}

TEST_F(MainFormTest, BackingOutOfTheLookupOpensNoScreenAndLeavesTheFormAsItWas) {
  struct Case {
    const char* what;
    std::uint8_t key;   // F1 or F5
    const char* typed;  // in the filler's value entry
    bool esc;           // Esc ends the entry, else F1
  };
  for (const Case& c :
       {Case{"Esc after a value", scan::kF1, "0.03\r", true}, Case{"F1 with no value at all", scan::kF1, "", false},
        Case{"the scan, Esc", scan::kF5, "0.03\r", true}}) {
    SeedJoint();
    state_.setup.baseB.name = "1.4301";
    state_.setup.filler = {"MYSTEEL", {}};
    WatchResults();
    calls_.clear();
    Key(c.key);
    Keys(c.typed);
    if (c.esc) {
      Keys("\x1B");
    } else {
      Key(scan::kF1);
    }
    Run();
    EXPECT_TRUE(resultFillers_.empty()) << c.what;
    EXPECT_TRUE(calls_.empty()) << c.what;
    EXPECT_EQ(state_.setup.filler.name, "MYSTEEL") << c.what;
    EXPECT_EQ(state_.setup.filler.composition, Composition{}) << c.what;
    EXPECT_EQ(Row(7, 55, 62), "        \n") << c.what;
    EXPECT_EQ(pc_.KeysLeft(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace dlx
