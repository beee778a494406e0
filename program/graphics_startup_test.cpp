#include "program/graphics_startup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/system/program_exit.h"
#include "platform/graphics/picture_file.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/scripted_pc.h"
#include "testing/source_tree.h"
#include "testing/test_texts.h"

namespace dlx {
namespace {

std::string PicturePath(const std::string& name) { return testing_support::PicturePath("frame", name).string(); }

// The screen as it stood when the program waited for a key in graphics mode.
struct Shot {
  Framebuffer fb;
  Palette palette;
  DisplayPalette16 display{};
};

// The smallest rectangle around the pixels of `colour` inside `within`; empty when none.
PixelRect Bounds(const Framebuffer& fb, int colour, const PixelRect& within) {
  PixelRect box{within.right + 1, within.bottom + 1, within.left - 1, within.top - 1};
  for (int y = within.top; y <= within.bottom; ++y) {
    for (int x = within.left; x <= within.right; ++x) {
      if (fb.At(x, y) != colour) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

class GraphicsStartupTest : public testing::Test {
 protected:
  // The splash screen of a PC with `installed`, started with `option`; the key ends it.
  std::optional<Shot> Splash(InstalledAdapter installed, const std::string& option, std::uint8_t key = ' ') {
    pc_.emplace(kTextModeCo80, installed);
    graphics_.emplace(*pc_, registered_);
    graphics_->Prepare(option);
    std::optional<Shot> shot;
    pc_->SetGraphicsWaitHook([&shot](const GraphicsAdapter& gfx) {
      shot = Shot{gfx.Screen(), gfx.GetPalette(), gfx.DisplayPalette()};
    });
    pc_->QueueKeys(std::string(1, static_cast<char>(key)));
    escaped_ = ShowSplash(*graphics_, *pc_, text_);
    return shot;
  }

  LangText text_ = testing_support::EnglishText();
  bool registered_ = false;
  std::optional<ScriptedPc> pc_;
  std::optional<GraphicsStartup> graphics_;
  bool escaped_ = false;
};

TEST_F(GraphicsStartupTest, OptionsChooseTheDriverAndLowTheLowestModeExceptOnCga) {
  struct Case {
    InstalledAdapter installed;
    std::string option;
    int driver;
    int mode;
    int maxX;
    int maxY;
  };
  const Case cases[] = {
      {InstalledAdapter::kVga, "", kVgaDriver, 2, 639, 479},
      {InstalledAdapter::kVga, "VGA", kVgaDriver, 2, 639, 479},
      {InstalledAdapter::kVga, "LOW", kVgaDriver, 0, 639, 199},
      {InstalledAdapter::kVga, "EGA", kEgaDriver, 1, 639, 349},
      {InstalledAdapter::kVga, "CGA", kCgaDriver, 4, 639, 199},
      {InstalledAdapter::kVga, "HERC", kHercMonoDriver, 0, 719, 347},
      {InstalledAdapter::kEga, "", kEgaDriver, 1, 639, 349},
      {InstalledAdapter::kEga, "LOW", kEgaDriver, 0, 639, 199},
      {InstalledAdapter::kEga, "VGA", kVgaDriver, 2, 639, 479},
      {InstalledAdapter::kCga, "", kCgaDriver, 4, 639, 199},
      {InstalledAdapter::kCga, "LOW", kCgaDriver, 4, 639, 199},  // the two-colour mode stays
      {InstalledAdapter::kHercules, "LOW", kHercMonoDriver, 0, 719, 347},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("option '" + c.option + "', expected driver " + std::to_string(c.driver));
    ScriptedPc pc(kTextModeCo80, c.installed);
    bool registered = false;
    GraphicsStartup graphics(pc, registered);
    graphics.Prepare(c.option);
    EXPECT_EQ(graphics.GraphDriver(), c.driver);
    EXPECT_EQ(graphics.GraphMode(), c.mode);
    EXPECT_FALSE(pc.Graphics().Initialised());  // prepared, not entered
    EXPECT_FALSE(registered);
    graphics.EnterGraphics();
    EXPECT_TRUE(registered);
    EXPECT_EQ(graphics.MaxX(), c.maxX);
    EXPECT_EQ(graphics.MaxY(), c.maxY);
    EXPECT_EQ(pc.Graphics().GetDriver(), c.driver);
    EXPECT_EQ(pc.Graphics().GetGraphMode(), c.mode);
  }
}

// The first entry measures the mode: colour roles, the character box and the plot frame.
TEST_F(GraphicsStartupTest, FirstEntryFixesColourRolesCharacterBoxAndPlotFrame) {
  struct Case {
    const char* option;
    int maxColour;
    int label, point, line, mix;
    PixelRect classic;  // the classic frame: left, top, right, bottom
  };
  const Case cases[] = {
      {"", 15, 15, 14, 15, 12, {64, 24, 584, 384}},
      {"EGA", 15, 15, 14, 15, 12, {64, 24, 584, 264}},
      {"CGA", 1, 1, 1, 1, 1, {64, 24, 584, 114}},
      {"HERC", 1, 1, 1, 1, 1, {64, 24, 664, 264}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    ScriptedPc pc;
    bool registered = false;
    GraphicsStartup graphics(pc, registered);
    graphics.Prepare(c.option);
    graphics.EnterGraphics();
    EXPECT_EQ(graphics.MaxColour(), c.maxColour);
    const GraphColours& roles = graphics.Colours();
    EXPECT_EQ(roles.back, 0);
    EXPECT_EQ(roles.label, c.label);
    EXPECT_EQ(roles.point, c.point);
    EXPECT_EQ(roles.line, c.line);
    EXPECT_EQ(roles.mix, c.mix);
    EXPECT_EQ(graphics.CharHeight(), 8);
    EXPECT_EQ(graphics.CharWidth(), 8);
    const PlotFrame& f = graphics.Frame();
    EXPECT_EQ((PixelRect{f.left, f.top, f.right, f.bottom}), c.classic);
    const ViewSettings view = pc.Graphics().GetViewSettings();
    EXPECT_EQ(view, (ViewSettings{0, 0, graphics.MaxX(), graphics.MaxY(), true}));
  }
}

TEST_F(GraphicsStartupTest, VgaPlotFrameIsTheWorkedExample) {
  ScriptedPc pc;
  bool registered = false;
  GraphicsStartup graphics(pc, registered);
  graphics.Prepare("");
  graphics.EnterGraphics();
  const PlotFrame& f = graphics.Frame();
  EXPECT_EQ(f.Of(DiagramKind::kClassic).stepX, 13);
  EXPECT_EQ(f.Of(DiagramKind::kClassic).stepY, 12);
  EXPECT_EQ(f.Of(DiagramKind::kDeLong).right, 581);
  EXPECT_EQ(f.Of(DiagramKind::kDeLong).bottom, 398);
  EXPECT_EQ(f.Of(DiagramKind::kWrc1992).right, 582);
  EXPECT_EQ(f.Of(DiagramKind::kWrc1992).bottom, 402);
}

// The splash screen of each adapter: the vertices of the two bars lie on their outline, the
// pixels just outside them are background, and the texts sit where their lines say.
TEST_F(GraphicsStartupTest, SplashLayoutOnEachAdapter) {
  struct Bar {
    std::array<PixelPoint, 6> corners;
  };
  struct Case {
    const char* name;
    InstalledAdapter installed;
    const char* option;
    int x;          // MaxX div 2 + 1
    int yc;         // MaxY div 2
    int titleHalf;  // half the height of the name line: 4 (s + 2)
    Bar upper;
    Bar lower;
    ScreenRgb background;  // palette entry 0 holding 6
    ScreenRgb ink;         // entry 1 holding 0
  };
  const ScreenRgb egaSix{0xAA, 0xAA, 0x00};
  const ScreenRgb brown{0xAA, 0x55, 0x00};
  const ScreenRgb black{0, 0, 0};
  const ScreenRgb lit{0xFF, 0xFF, 0xFF};
  // clang-format off
  const Case cases[] = {
    {"vga", InstalledAdapter::kVga, "", 320, 239, 28,
     {{{{208, 206}, {208, 195}, {264, 161}, {488, 161}, {488, 172}, {432, 206}}}},
     {{{{208, 267}, {152, 301}, {152, 312}, {376, 312}, {432, 278}, {432, 267}}}}, egaSix, black},
    {"ega", InstalledAdapter::kEga, "", 320, 174, 24,
     {{{{224, 145}, {224, 136}, {272, 106}, {464, 106}, {464, 115}, {416, 145}}}},
     {{{{224, 198}, {176, 228}, {176, 237}, {368, 237}, {416, 207}, {416, 198}}}}, egaSix, black},
    {"cga", InstalledAdapter::kCga, "", 320, 99, 16,
     {{{{256, 78}, {256, 72}, {288, 52}, {416, 52}, {416, 58}, {384, 78}}}},
     {{{{256, 115}, {224, 135}, {224, 141}, {352, 141}, {384, 121}, {384, 115}}}}, brown, black},
    {"hercules", InstalledAdapter::kHercules, "", 360, 173, 24,
     {{{{264, 144}, {264, 135}, {312, 105}, {504, 105}, {504, 114}, {456, 144}}}},
     {{{{264, 197}, {216, 227}, {216, 236}, {408, 236}, {456, 206}, {456, 197}}}}, lit, black},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Shot> shot = Splash(c.installed, c.option);
    ASSERT_TRUE(shot.has_value());
    const Framebuffer& fb = shot->fb;
    EXPECT_TRUE(WritePng(PicturePath(std::string("splash_") + c.name + ".png"), fb, shot->display));
    EXPECT_EQ(shot->palette.colours[0], 6);
    EXPECT_EQ(shot->palette.colours[1], 0);
    EXPECT_EQ(shot->display[0], c.background);
    EXPECT_EQ(shot->display[1], c.ink);

    for (const Bar* bar : {&c.upper, &c.lower}) {
      for (const PixelPoint& p : bar->corners) EXPECT_EQ(fb.At(p.x, p.y), 1) << p.x << "," << p.y;
    }
    // Upper bar: nothing left of its vertical edge, above its top or right of its right edge.
    const auto& u = c.upper.corners;
    EXPECT_EQ(fb.At(u[0].x - 1, u[0].y), 0);
    EXPECT_EQ(fb.At(u[0].x - 1, u[1].y), 0);
    EXPECT_EQ(fb.At((u[2].x + u[3].x) / 2, u[2].y - 1), 0);
    EXPECT_EQ(fb.At((u[2].x + u[3].x) / 2, u[2].y), 1);
    EXPECT_EQ(fb.At(u[3].x + 1, u[3].y), 0);
    EXPECT_EQ(fb.At(u[0].x, u[0].y + 1), 0);
    EXPECT_EQ(fb.At((u[0].x + u[5].x) / 2, (u[0].y + u[2].y) / 2), 1);  // filled inside
    // Lower bar likewise.
    const auto& l = c.lower.corners;
    EXPECT_EQ(fb.At(l[1].x - 1, l[2].y), 0);
    EXPECT_EQ(fb.At((l[2].x + l[3].x) / 2, l[2].y + 1), 0);
    EXPECT_EQ(fb.At((l[2].x + l[3].x) / 2, l[2].y), 1);
    EXPECT_EQ(fb.At(l[5].x + 1, l[5].y), 0);
    EXPECT_EQ(fb.At(l[0].x, l[0].y - 1), 0);
    EXPECT_EQ(fb.At((l[0].x + l[5].x) / 2, (l[0].y + l[2].y) / 2), 1);

    // The name, centred on (x, yc) in the default font, between the bars and clear of them.
    const PixelRect name = Bounds(fb, 1, {0, u[0].y + 1, fb.WidthPx() - 1, l[0].y - 1});
    ASSERT_FALSE(name.Empty());
    EXPECT_GE(name.top, c.yc - c.titleHalf);
    EXPECT_LE(name.bottom, c.yc + c.titleHalf - 1);
    EXPECT_NEAR((name.left + name.right) / 2.0, c.x, c.titleHalf / 4.0 + 1);
    // The heading in triplex above the upper bar, centred on x.
    const PixelRect heading = Bounds(fb, 1, {0, 0, fb.WidthPx() - 1, u[2].y - 2});
    ASSERT_FALSE(heading.Empty());
    EXPECT_NEAR((heading.left + heading.right) / 2.0, c.x, 4);
    EXPECT_GT(heading.right - heading.left, 2 * (u[3].x - u[2].x) / 3);
  }
}

// The three lines in the small font and the key line at the bottom, with heights the adapter
// measures for the small font.
TEST_F(GraphicsStartupTest, SplashBottomLinesOnVga) {
  const std::optional<Shot> shot = Splash(InstalledAdapter::kVga, "");
  ASSERT_TRUE(shot.has_value());
  const Framebuffer& fb = shot->fb;
  GraphicsAdapter measure;
  int driver = kVgaDriver, mode = 2;
  measure.InitGraph(driver, mode, "");
  measure.SetTextStyle(kSmallFont, kHorizDir, 7);
  const int hs = measure.TextHeight("M");
  ASSERT_GT(hs, 0);
  // Slot 176 alone is in GraphLineColour (15): centred on (320, 479 - hs - 2).
  const PixelRect key = Bounds(fb, 15, fb.Bounds());
  ASSERT_FALSE(key.Empty());
  EXPECT_NEAR((key.top + key.bottom) / 2.0, 479 - hs - 2, 3);
  EXPECT_NEAR((key.left + key.right) / 2.0, 320, 4);
  // Slots 173 to 175: each line's ink centred on its own height, in order, above the key line.
  const int centres[] = {479 - 6 * hs, 479 - 5 * hs + 2, 479 - 4 * hs + 4};
  for (const int yc : centres) {
    SCOPED_TRACE(yc);
    const PixelRect line = Bounds(fb, 1, {0, yc - hs / 3, fb.WidthPx() - 1, yc + hs / 3});
    ASSERT_FALSE(line.Empty());
    EXPECT_NEAR((line.left + line.right) / 2.0, 320, 6);
  }
  EXPECT_LT(centres[2] + hs / 2, key.top);
  EXPECT_EQ(Bounds(fb, 1, {0, key.top, fb.WidthPx() - 1, key.bottom}).Empty(), true);
}

// After the splash the background palette is blue where there are more than two colours, and
// every later graphics screen starts with it; the splash's own palette is gone.
TEST_F(GraphicsStartupTest, BackgroundPaletteChosenAfterTheSplash) {
  struct Case {
    InstalledAdapter installed;
    const char* option;
    int backPalette;
    ScreenRgb background;
  };
  const Case cases[] = {{InstalledAdapter::kVga, "", 1, {0, 0, 0xAA}},
                        {InstalledAdapter::kVga, "LOW", 1, {0, 0, 0xAA}},
                        {InstalledAdapter::kEga, "", 1, {0, 0, 0xAA}},
                        {InstalledAdapter::kCga, "", 0, {0, 0, 0}},
                        {InstalledAdapter::kHercules, "", 0, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backPalette);
    ASSERT_TRUE(Splash(c.installed, c.option).has_value());
    EXPECT_FALSE(escaped_);
    EXPECT_FALSE(pc_->ShowsGraphics());
    EXPECT_EQ(graphics_->GraphBackPalette(), c.backPalette);
    EXPECT_EQ(pc_->Graphics().GetPalette().colours[1], pc_->Graphics().GetDefaultPalette().colours[1]);
    graphics_->EnterGraphics();
    EXPECT_EQ(pc_->Graphics().GetPalette().colours[0], c.backPalette);
    EXPECT_EQ(pc_->Graphics().DisplayColour(0), c.background);
    EXPECT_EQ(pc_->Graphics().GetPalette().colours[1], pc_->Graphics().GetDefaultPalette().colours[1]);
  }
}

TEST_F(GraphicsStartupTest, EscOnTheSplashIsReported) {
  Splash(InstalledAdapter::kVga, "", 0x1B);
  EXPECT_TRUE(escaped_);
  EXPECT_FALSE(pc_->ShowsGraphics());
}

// An extended key on the splash is taken whole: its scan code would otherwise reach the main
// form as a typed character.
TEST_F(GraphicsStartupTest, ExtendedKeyOnTheSplashLeavesNothingBehind) {
  ScriptedPc pc;
  bool registered = false;
  GraphicsStartup graphics(pc, registered);
  graphics.Prepare("");
  pc.QueueExtended(scan::kF4);
  pc.QueueKeys("x");
  EXPECT_FALSE(ShowSplash(graphics, pc, text_));
  EXPECT_EQ(pc.ReadKey(), 'x');
}

// Graphics entered and left again: the text screen is shown as it stood, byte for byte, and
// each entry starts with every setting reset, the plot frame kept.
TEST_F(GraphicsStartupTest, EnterAndLeaveBringTheTextScreenBackExactly) {
  ScriptedPc pc;
  bool registered = false;
  GraphicsStartup graphics(pc, registered);
  graphics.Prepare("");
  pc.Screen().SetTextAttr(0x1F);
  pc.Screen().ClrScr();
  pc.Screen().GotoXY(5, 7);
  pc.Screen().Write("text before graphics \xB3\xDB");
  const TextScreenMemory before = pc.Screen().Memory();
  std::vector<TextScreenMemory> texts;
  std::vector<int> pixels;
  pc.SetKeyWaitHook([&](const TextScreen& s) { texts.push_back(s.Memory()); });
  pc.SetGraphicsWaitHook([&](const GraphicsAdapter& gfx) { pixels.push_back(gfx.GetPixel(100, 100)); });
  pc.QueueKeys("abcd");

  GraphicsAdapter& gfx = graphics.Adapter();
  graphics.EnterGraphics();
  const PlotFrame first = graphics.Frame();
  gfx.SetColor(14);
  gfx.SetViewPort(10, 10, 200, 200, false);
  gfx.SetTextStyle(kTriplexFont, kVertDir, 4);
  gfx.Bar(0, 0, 190, 190);
  pc.ReadKey();
  graphics.LeaveGraphics();
  pc.ReadKey();
  graphics.EnterGraphics();
  EXPECT_EQ(gfx.GetColor(), 15);
  EXPECT_EQ(gfx.GetViewSettings(), (ViewSettings{0, 0, 639, 479, true}));
  EXPECT_EQ(gfx.GetTextSettings().font, kDefaultFont);
  EXPECT_EQ(gfx.GetTextSettings().direction, kHorizDir);
  EXPECT_EQ(gfx.GetTextSettings().charSize, 1);
  EXPECT_EQ(graphics.Frame().right, first.right);
  pc.ReadKey();
  graphics.LeaveGraphics();
  pc.ReadKey();

  EXPECT_EQ(pixels, (std::vector<int>{15, 0}));  // drawn, then cleared by the next entry
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], before);
  EXPECT_EQ(texts[1], before);
  EXPECT_TRUE(registered);
}

TEST_F(GraphicsStartupTest, CloseGraphicsOnlyOnceInitialised) {
  ScriptedPc pc;
  bool registered = false;
  GraphicsStartup graphics(pc, registered);
  graphics.Prepare("");
  graphics.CloseGraphics();  // never entered: nothing
  EXPECT_FALSE(registered);
  EXPECT_FALSE(graphics.GraphicsReady());
  graphics.EnterGraphics();
  graphics.LeaveGraphics();
  EXPECT_TRUE(registered);
  EXPECT_TRUE(pc.Graphics().Initialised());
  graphics.CloseGraphics();
  EXPECT_FALSE(registered);
  EXPECT_FALSE(pc.Graphics().Initialised());
  EXPECT_FALSE(pc.ShowsGraphics());
}

TEST_F(GraphicsStartupTest, FontThatCannotBeRegisteredEndsWithItsNameAndExitCodeOne) {
  ScriptedPc pc(kTextModeCo80, InstalledAdapter::kVga, "/nonexistent-font-folder");
  bool registered = false;
  GraphicsStartup graphics(pc, registered);
  try {
    graphics.Prepare("");
    FAIL() << "no exit";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.Code(), 1);
  }
  EXPECT_EQ(pc.Lines().Output(), "TriplexFont:Font file not found\n");
  EXPECT_FALSE(registered);
}

TEST_F(GraphicsStartupTest, FailingInitGraphEndsWithGraphicsErrorAndExitCodeOne) {
  for (const char* option : {"", "VGA", "LOW"}) {
    SCOPED_TRACE(option);
    ScriptedPc pc(kTextModeCo80, InstalledAdapter::kNone);
    bool registered = false;
    GraphicsStartup graphics(pc, registered);
    graphics.Prepare(option);
    try {
      graphics.EnterGraphics();
      FAIL() << "no exit";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.Code(), 1);
    }
    EXPECT_EQ(pc.Lines().Output(), "Graphics error: No graphics adapter found\n");
    EXPECT_TRUE(registered);  // ExitCleanup then closes the files and graphics
    EXPECT_FALSE(graphics.GraphicsReady());
  }
}

}  // namespace
}  // namespace dlx
