/*
 * Exercises the kit on a scripted PC and reads the result back as text and as a grid of letters,
 * one for each cell's attribute. Text and Attrs take screen lines and columns, whatever window is
 * selected, so a misplaced write shows up. Questions are answered from keys queued beforehand, and
 * a hook shows the screen during the wait.
 */
#include "screens/kit/screen_kit.h"

#include <gtest/gtest.h>

#include "platform/pc/scripted_pc.h"
#include "testing/attr_legend.h"

namespace dlx {
namespace {

class ScreenKitTest : public testing::Test {
 protected:
  std::string Text(int top, int bottom, int left = 1, int right = kScreenColumns) const {
    return ScreenText(pc_.Screen(), top, bottom, left, right);
  }
  std::string Attrs(int top, int bottom, int left = 1, int right = kScreenColumns) const {
    return AttrGrid(pc_.Screen(), testing_support::kAttrLegend, top, bottom, left, right);
  }
  ScriptedPc pc_;
  ScreenKit kit_{pc_};
};

TEST_F(ScreenKitTest, DrawFrameDrawsTheBoxAndClearsItsInside) {
  pc_.Screen().SetWindow(1, 3, 80, 24);
  pc_.Screen().Write(std::string(std::size_t{80} * 22, 'x'));
  DrawFrame(kit_, 2, 4, 7, 7, 0x3E);
  EXPECT_EQ(Text(4, 8, 1, 9),
            "x┌────┐xx\n"
            "x│    │xx\n"
            "x│    │xx\n"
            "x└────┘xx\n"
            "xxxxxxxxx\n");
  EXPECT_EQ(Attrs(4, 7, 1, 9),
            ".PPPPPP..\n"
            ".PPPPPP..\n"
            ".PPPPPP..\n"
            ".PPPPPP..\n");
  EXPECT_EQ(pc_.Screen().TextAttr(), 0x3E);
  EXPECT_EQ(pc_.Screen().Window().top, 1);
  EXPECT_EQ(pc_.Screen().Window().bottom, 25);
}

TEST_F(ScreenKitTest, StatusLineIsLine25InStatusAttrAndKeepsTheAttribute) {
  pc_.Screen().SetTextAttr(0x1F);
  // The 85 characters are cut to 80, and the shorter text after them must leave none of the a's
  // behind.
  ShowStatus(kit_, std::string(85, 'a'));
  ShowStatus(kit_, "F1 Help");
  EXPECT_EQ(Text(25, 25, 1, 10), "F1 Help   \n");
  EXPECT_EQ(Attrs(25, 25), std::string(80, 'S') + "\n");
  EXPECT_EQ(kit_.LastStatus(), "F1 Help");
  EXPECT_EQ(pc_.Screen().TextAttr(), 0x1F);
  ShowStatus(kit_, std::string(80, 'z'));  // a full line does not scroll the screen
  EXPECT_EQ(Text(24, 25), std::string(80, ' ') + "\n" + std::string(80, 'z') + "\n");
}

TEST_F(ScreenKitTest, AskYesNoWaitsForAListedKeyAndPutsTheStatusBack) {
  kit_.SetYesNoKeys("JN");
  ShowStatus(kit_, "ready");
  struct Case {
    const char* keys;
    bool extendedFirst;
    bool yes;
  };
  // 'j' is not listed (the slot is upper case); the scan code 4Ah of an extended key is no 'J'.
  const Case cases[] = {{"xjJ", false, true}, {"N", false, false}, {"J", true, true}, {"qN", true, false}};
  for (const Case& c : cases) {
    if (c.extendedFirst) pc_.QueueExtended('J');
    pc_.QueueKeys(c.keys);
    EXPECT_EQ(AskYesNo(kit_, "Delete?"), c.yes) << c.keys;
    // Nothing may stay queued: unlisted keys and the scan code of an extended key are read along
    // the way.
    EXPECT_EQ(pc_.KeysLeft(), 0u) << c.keys;
    EXPECT_EQ(kit_.LastStatus(), "ready");
    EXPECT_EQ(Text(25, 25, 1, 8), "ready   \n");
  }
}

TEST_F(ScreenKitTest, AskYesNoShowsTheQuestionWhileWaiting) {
  kit_.SetYesNoKeys("YN");
  ShowStatus(kit_, "F1 Result");
  std::vector<std::string> seen;
  // The hook runs at each wait for a key. The refused a and the accepted Y make two waits, and the
  // question must be on the line at both.
  pc_.SetKeyWaitHook([&seen](const TextScreen& s) { seen.push_back(ScreenText(s, 25, 25, 1, 16)); });
  pc_.QueueKeys("aY");
  EXPECT_TRUE(AskYesNo(kit_, "Leave Dilumix?"));
  EXPECT_EQ(seen, (std::vector<std::string>{"Leave Dilumix?  \n", "Leave Dilumix?  \n"}));
  EXPECT_EQ(Text(25, 25, 1, 16), "F1 Result       \n");
}

// An empty list falls back to YN, so Y is the yes key.
TEST_F(ScreenKitTest, AnEmptyAnswerSlotStillEndsTheQuestion) {
  kit_.SetYesNoKeys("");
  pc_.QueueKeys("Y");
  EXPECT_TRUE(AskYesNo(kit_, "?"));
}

TEST_F(ScreenKitTest, ClearPagePaintsNormalAndAnEmptyStatusLine) {
  pc_.Screen().Write("old");
  ClearPage(kit_);
  EXPECT_EQ(Text(1, 1, 1, 5), "     \n");
  EXPECT_EQ(Attrs(24, 25), std::string(80, 'N') + "\n" + std::string(80, 'S') + "\n");
  EXPECT_EQ(pc_.Screen().TextAttr(), 0x1F);
}

TEST_F(ScreenKitTest, WindowKinds) {
  SetWindowKind(kit_, 4);
  EXPECT_EQ(pc_.Screen().Window().top, 3);
  EXPECT_EQ(pc_.Screen().Window().bottom, 24);
  SetWindowKind(kit_, 3);  // not in the table: stored, window unchanged
  EXPECT_EQ(kit_.WindowKind(), 3);
  EXPECT_EQ(pc_.Screen().Window().top, 3);
  WriteAt(kit_, 2, 1, "list");
  EXPECT_EQ(Text(3, 3, 1, 6), " list \n");
  SetWindowKind(kit_, 1);
  EXPECT_EQ(pc_.Screen().Window().top, 1);
  EXPECT_EQ(kit_.WindowKind(), 1);
}

TEST_F(ScreenKitTest, SaveAndRestoreBringBackCharactersAndAttributesOfBothBuffers) {
  ClearPage(kit_);
  WriteAt(kit_, 1, 1, "main");
  SaveScreen(kit_, 1);
  DrawFrame(kit_, 10, 5, 30, 10, 0x3E);
  SaveScreen(kit_, 2);
  const TextScreenMemory second = pc_.Screen().Memory();
  pc_.Screen().SetTextAttr(0x07);
  pc_.Screen().ClrScr();  // stands for graphics mode
  RestoreScreen(kit_, 1);
  EXPECT_EQ(Text(1, 1, 1, 4), "main\n");
  EXPECT_EQ(Attrs(5, 5, 10, 12), "NNN\n");
  RestoreScreen(kit_, 2);
  EXPECT_EQ(pc_.Screen().Memory(), second);
  RestoreScreen(kit_, 3);  // no such buffer
  EXPECT_EQ(pc_.Screen().Memory(), second);
}

// Attribute bytes hold the background in the high half and the foreground in the low half: 70h is
// dark on light, 0Fh bright on black.
TEST(TextAttributes, MonochromeValuesKeepFieldsInverse) {
  ScriptedPc pc;
  ScreenKit kit(pc);
  EXPECT_EQ(kit.Attributes().NormalAttr, 0x1F);
  kit.UseMonochromeAttributes();
  const TextAttributes& a = kit.Attributes();
  EXPECT_EQ(a.StatusAttr, 0x70);
  EXPECT_EQ(a.NormalAttr, 0x0F);
  EXPECT_EQ(a.FieldAttr, 0x70);
  EXPECT_EQ(a.PanelAttr, 0x70);
  EXPECT_EQ(a.PanelTitleAttr, 0x70);
  EXPECT_EQ(a.HighlightAttr, 0x0F);
}

}  // namespace
}  // namespace dlx
