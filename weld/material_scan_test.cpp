#include "weld/material_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/cursor.h"
#include "weld/classification.h"
#include "weld/screens_test_support.h"

namespace dlx {
namespace {

using namespace testing_support;

// Points of the classic diagram and what the scan lists for them with the English text.
constexpr double kHexagonAndZone3[] = {22, 8};  // the hexagon wins over the zone
constexpr double kZones1And2[] = {5, 10};       // martensite, two zones
constexpr double kNoZone[] = {0, 0};            // ferrite + pearlite, in no zone
constexpr double kOutside[] = {41, 10};         // in no phase field

Composition AtPoint(const double (&p)[2]) { return At(p[0], p[1]); }

// Names M01, M02, ... in the martensite field with two zones.
std::vector<MaterialRecord> Numbered(int count) {
  std::vector<MaterialRecord> records;
  for (int i = 1; i <= count; ++i) {
    records.push_back(Record((i < 10 ? "M0" : "M") + std::to_string(i), AtPoint(kZones1And2)));
  }
  return records;
}

class ScanTest : public WeldScreenTest {
 protected:
  ScanTest() {
    setup_.baseA = {"BASE-A", At(18, 8)};
    setup_.baseB = {"BASE-B", At(18, 10)};
    setup_.filler = {"FILL-F", At(23, 12)};
    DrawForm();
  }

  // The ratios that put the weld point on the replaced member, so a candidate's own
  // composition places its line.
  void WeldPointOn(MaterialRole role) {
    setup_.shareB = role == MaterialRole::kBaseB ? 1.0 : 0.0;
    setup_.dilution = role == MaterialRole::kFiller ? 0.0 : 1.0;
  }

  void Scan(MaterialRole role = MaterialRole::kBaseA) {
    WeldPointOn(role);
    ScanMaterials(kit_, text_, *databases_, setup_, role, picked_);
  }

  // Every screen as it stood when a key was waited for, with its status text.
  void RecordScreens() {
    pc_.SetKeyWaitHook([this](const TextScreen& s) {
      TextScreen copy;
      copy.Memory() = s.Memory();
      waits_.push_back({ScreenText(copy), AttrGrid(copy, kLegend), s.CursorColumn(), s.CursorRow()});
    });
  }
  struct Wait {
    std::string text, attrs;
    int cursorColumn, cursorRow;
    std::string Rows(int top, int bottom) const { return Lines(text, top, bottom); }
    std::string AttrRows(int top, int bottom) const { return Lines(attrs, top, bottom); }
    static std::string Lines(const std::string& all, int top, int bottom) {
      std::size_t from = 0;
      for (int i = 1; i < top; ++i) from = all.find('\n', from) + 1;
      std::size_t to = from;
      for (int i = top; i <= bottom; ++i) to = all.find('\n', to) + 1;
      return all.substr(from, to - from);
    }
  };

  std::string Context() const { return "Filler: FILL-F  Base B: BASE-B"; }

  WeldSetup setup_;
  bool picked_ = false;
  std::vector<Wait> waits_;
};

TEST_F(ScanTest, SearchPromptInItsBoxAndEscGivesTheFormBack) {
  Databases(Numbered(3), {});
  pc_.Screen().SetTextAttr(kit_.Attributes().NormalAttr);
  const TextScreenMemory form = pc_.Screen().Memory();
  RecordScreens();
  Type("ab\x1B");
  Scan();
  ASSERT_EQ(waits_.size(), 3u);
  EXPECT_EQ(waits_[2].Rows(8, 10),
            "          ┌─────────────────────────────────────────────────────────┐           \n"
            "          │ Scan names containing (empty = all): [AB             ]  │           \n"
            "          └─────────────────────────────────────────────────────────┘           \n");
  EXPECT_EQ(waits_[2].AttrRows(8, 10),
            "NNNNNNNNNNPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPNNNNNNNNNNN\n"
            "NNNNNNNNNNPPTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTPPPPPPPPPPPPPPPTPPPNNNNNNNNNNN\n"
            "NNNNNNNNNNPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPNNNNNNNNNNN\n");
  // The field starts right after the "[" and starts empty.
  EXPECT_EQ(waits_[0].cursorColumn, 51);
  EXPECT_EQ(waits_[0].cursorRow, 9);
  EXPECT_NE(waits_[0].Rows(9, 9).find("[               ]"), std::string::npos);
  EXPECT_EQ(pc_.Screen().Memory(), form);
  EXPECT_EQ(kit_.LastStatus(), "form status");
  EXPECT_EQ(pc_.Screen().TextAttr(), kit_.Attributes().NormalAttr);
  EXPECT_EQ(pc_.CursorShape(), kit_.StartCursorShape());
  EXPECT_EQ(kit_.WindowKind(), 1);
  EXPECT_FALSE(picked_);
  EXPECT_EQ(setup_.baseA.name, "BASE-A");
}

TEST_F(ScanTest, EmptySearchListsEveryMaterialOfTheMembersDatabase) {
  Databases({Record("C-LOW", AtPoint(kNoZone)), Record("B-ZONES", AtPoint(kZones1And2)),
             Record("A-HEX", AtPoint(kHexagonAndZone3)), Record("D-SIGMA", At(30, 20))},
            {Record("F-ONLY", AtPoint(kZones1And2))});
  ASSERT_TRUE(InClassicHexagon(kHexagonAndZone3[0], kHexagonAndZone3[1]));
  ASSERT_TRUE(ClassicZones(kHexagonAndZone3[0], kHexagonAndZone3[1])[2]);
  RecordScreens();
  Type("\r");
  Press(kDownScan);
  Type("\r");
  Scan();
  ASSERT_EQ(waits_.size(), 3u);
  EXPECT_EQ(waits_[1].Rows(1, 7),
            "Candidates for base material A        Enter: take  Space: next page  Esc: stop  \n"
            "Material        Microstructure (Schaeffler)     Risk zones                      \n"
            "A-HEX           Austenite + ferrite (40.4 %)    none (favourable)               \n"
            "B-ZONES         Martensite                      cold cracking, hot cracking     \n"
            "C-LOW           Ferrite + pearlite              none (favourable)               \n"
            "D-SIGMA         Austenite + ferrite (8.6 %)     sigma phase                     \n"
            "                                                                                \n");
  EXPECT_EQ(waits_[1].Rows(25, 25),
            "Enter: take  Esc: back   Filler: FILL-F  Base B: BASE-B                         \n");
  // Line 1 selected: a highlighted line shows the panel colour, a normal one the panel title colour.
  EXPECT_EQ(waits_[1].AttrRows(1, 7),
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n"
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n"
            "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPN\n"
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n"
            "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHN\n"
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n"
            "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n");
  EXPECT_EQ(waits_[2].AttrRows(3, 4),
            "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHN\n"
            "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\n");
  EXPECT_TRUE(picked_);
  EXPECT_EQ(setup_.baseA.name, "B-ZONES");
  EXPECT_EQ(setup_.baseA.composition, At(18, 8));  // only the name changes
  EXPECT_EQ(kit_.LastStatus(), "form status");
  EXPECT_EQ(Text(5, 5, 1, 16), "  THE MAIN FORM \n");
}

}  // namespace
}  // namespace dlx
