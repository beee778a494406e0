/*
 * Checks StoreMaterial on real table files: appending, overwriting after a question, comparing
 * names and refusing when the table is full. SetUp puts a known text on the status line and
 * records that line at each key wait, so an empty recording means that no question was asked. Most
 * checks compare the table or the bytes of its file before and after the call.
 */
#include <gtest/gtest.h>

#include "screens/materials/material_editor.h"
#include "testing/material_screen_fixture.h"

namespace dlx {
namespace {

class StoreMaterialTest : public MaterialScreenTest {
 protected:
  void SetUp() override {
    MaterialScreenTest::SetUp();
    ShowStatus(kit_, "before");
    pc_.SetKeyWaitHook([this](const TextScreen&) { seen_.push_back(Status()); });
  }
  // Leaves the other elements as empty texts, which are stored like elements that were not set;
  // the comparisons with Material(...) rely on this.
  static CompositionText Texts(std::string_view cr, std::string_view n = "") {
    CompositionText texts{};
    texts[static_cast<std::size_t>(Element::kCr)] = cr;
    texts[static_cast<std::size_t>(Element::kN)] = n;
    return texts;
  }
  std::vector<std::string> seen_;  // the status line at each key wait
};

// Stores with kBaseB and looks with kBaseA: the two base roles share one table, while the filler
// has its own.
TEST_F(StoreMaterialTest, ANewNameIsAppendedToTheRolesTableAndFileWithoutAQuestion) {
  Seed(MaterialRole::kBaseA, {Material("1.4301"), Material("304")});
  StoreMaterial(kit_, text_, Databases(), "NEW", Texts("18.5", "1235"), MaterialRole::kBaseB);
  EXPECT_EQ(Names(MaterialRole::kBaseA), (std::vector<std::string>{"1.4301", "304", "NEW"}));
  const std::vector<MaterialRecord> file = FileRecords(MaterialRole::kBaseA);
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[2], Material("NEW", {{Element::kCr, 18.5}, {Element::kN, 1235}}));
  EXPECT_TRUE(seen_.empty());
  EXPECT_EQ(Status(), "before");

  StoreMaterial(kit_, text_, Databases(), "ER308L", Texts("20"), MaterialRole::kFiller);
  EXPECT_EQ(Names(MaterialRole::kFiller), (std::vector<std::string>{"ER308L"}));
  EXPECT_EQ(FileRecords(MaterialRole::kFiller),
            (std::vector<MaterialRecord>{Material("ER308L", {{Element::kCr, 20}})}));
  EXPECT_EQ(Table(MaterialRole::kBaseA).Count(), 3);
}

// Two records are named 304, at index 1 and 3, to show that the search stops at the first. The
// keys x and n make two waits with the same question on the status line.
TEST_F(StoreMaterialTest, AnExistingNameIsOverwrittenInItsSlotOnlyAfterYes) {
  Seed(MaterialRole::kBaseA, {Material("A"), Material("304"), Material("B"), Material("304")});
  const std::vector<std::uint8_t> before = FileBytes(MaterialRole::kBaseA);

  Type("xn");  // x is no answer
  StoreMaterial(kit_, text_, Databases(), "304", Texts("19"), MaterialRole::kBaseA);
  EXPECT_EQ(seen_, (std::vector<std::string>(2, "Material 304 already exists. Overwrite it? (Y/N)")));
  EXPECT_EQ(FileBytes(MaterialRole::kBaseA), before);
  EXPECT_EQ(Status(), "before");

  Type("y");
  // Uses the other base role on purpose; the record seeded through kBaseA must be found and
  // replaced.
  StoreMaterial(kit_, text_, Databases(), "304", Texts("19"), MaterialRole::kBaseB);
  const std::vector<std::uint8_t> after = FileBytes(MaterialRole::kBaseA);
  ASSERT_EQ(after.size(), before.size());
  // Only the first record of that name, slot 1, changed.
  for (std::size_t i = 0; i < after.size(); ++i) {
    // A record takes 76 bytes, so the one at index 1 covers bytes 76 to 151. All bytes outside
    // this range must be unchanged, including the second 304.
    if (i < 76 || i >= 152) {
      EXPECT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(Table(MaterialRole::kBaseA).Record(1), Material("304", {{Element::kCr, 19}}));
  EXPECT_EQ(Table(MaterialRole::kBaseA).Record(3), Material("304"));
  EXPECT_EQ(Table(MaterialRole::kBaseA).Count(), 4);
}

// Here a part of a name is no match, unlike in FindMaterial: 304 is stored next to 304L without a
// question, and so is 304l.
TEST_F(StoreMaterialTest, NamesMatchWholeAndCaseSensitively) {
  Seed(MaterialRole::kBaseA, {Material("ABCDEFGHIJKLMNO"), Material("304L")});
  // 16 characters never equal a stored name: stored anew under its first 15.
  StoreMaterial(kit_, text_, Databases(), "ABCDEFGHIJKLMNOP", Texts("1"), MaterialRole::kBaseA);
  StoreMaterial(kit_, text_, Databases(), "304", Texts("2"), MaterialRole::kBaseA);
  StoreMaterial(kit_, text_, Databases(), "304l", Texts("3"), MaterialRole::kBaseA);
  StoreMaterial(kit_, text_, Databases(), "", Texts("4"), MaterialRole::kBaseA);  // stored like any other
  EXPECT_TRUE(seen_.empty());
  EXPECT_EQ(Names(MaterialRole::kBaseA),
            (std::vector<std::string>{"ABCDEFGHIJKLMNO", "304L", "ABCDEFGHIJKLMNO", "304", "304l", ""}));
  EXPECT_EQ(FileRecords(MaterialRole::kBaseA).size(), 6u);
}

// With 799 records there is room for one more, which lands at index 799. From then on the count is
// 800 and the table refuses everything.
TEST_F(StoreMaterialTest, TheEightHundredthMaterialIsStoredAndTheNextRefusedUntilEsc) {
  SeedNumbered(MaterialRole::kFiller, 799);
  StoreMaterial(kit_, text_, Databases(), "LAST", Texts("1"), MaterialRole::kFiller);
  ASSERT_EQ(Table(MaterialRole::kFiller).Count(), 800);
  EXPECT_EQ(Table(MaterialRole::kFiller).Record(799).name.Str(), "LAST");
  const std::vector<std::uint8_t> full = FileBytes(MaterialRole::kFiller);
  EXPECT_EQ(full.size(), 800u * 76u);

  const std::string refusal = "Database full (800 materials): material not stored.   Esc: continue";
  // LAST is already stored, so it would be an overwrite. The keys y, Enter, F2 and Esc make four
  // waits with the refusal on the status line, and only the last of them ends it.
  for (const char* name : {"ONE MORE", "LAST"}) {  // not even an overwrite
    seen_.clear();
    Type("y\r");
    Press(scan::kF2);
    Type("\x1B");
    StoreMaterial(kit_, text_, Databases(), name, Texts("2"), MaterialRole::kFiller);
    EXPECT_EQ(seen_, std::vector<std::string>(4, refusal)) << name;
    EXPECT_EQ(pc_.KeysLeft(), 0u);
    EXPECT_EQ(Status(), "before");
    EXPECT_EQ(kit_.LastStatus(), "before");
    EXPECT_EQ(FileBytes(MaterialRole::kFiller), full);
  }
  // The base table is not full.
  StoreMaterial(kit_, text_, Databases(), "BASE", Texts("2"), MaterialRole::kBaseA);
  // The limit holds for each table by itself, so a full filler table doesn't stop a base material.
  EXPECT_EQ(Names(MaterialRole::kBaseA), (std::vector<std::string>{"BASE"}));
}

}  // namespace
}  // namespace dlx
