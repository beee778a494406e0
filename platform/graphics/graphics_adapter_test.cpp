#include "platform/graphics/graphics_adapter.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "testing/graphics_support.h"

namespace dlx {
namespace {

struct ModeCase {
  int driver;
  int mode;
  int maxX;
  int maxY;
  int maxColour;
};

TEST(GraphicsModes, EveryModeHasItsAdaptersTrueSizeAndColours) {
  // clang-format off
  const ModeCase cases[] = {
    {kVgaDriver, 0, 639, 199, 15},  {kVgaDriver, 1, 639, 349, 15}, {kVgaDriver, 2, 639, 479, 15},
    {kEgaDriver, 0, 639, 199, 15},  {kEgaDriver, 1, 639, 349, 15},
    {kEga64Driver, 1, 639, 349, 3}, {kEgaMonoDriver, 3, 639, 349, 1},
    {kCgaDriver, 0, 319, 199, 3},   {kCgaDriver, 3, 319, 199, 3},  {kCgaDriver, 4, 639, 199, 1},
    {kMcgaDriver, 0, 319, 199, 3},  {kMcgaDriver, 4, 639, 199, 1}, {kMcgaDriver, 5, 639, 479, 1},
    {kHercMonoDriver, 0, 719, 347, 1},
    {kAtt400Driver, 4, 639, 199, 1}, {kAtt400Driver, 5, 639, 399, 1},
    {kPc3270Driver, 0, 719, 349, 1},
  };
  // clang-format on
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode);
    GraphicsAdapter gfx;
    StartGraphics(gfx, c.driver, c.mode);
    EXPECT_EQ(gfx.GetMaxX(), c.maxX);
    EXPECT_EQ(gfx.GetMaxY(), c.maxY);
    EXPECT_EQ(gfx.GetMaxColor(), c.maxColour);
    EXPECT_EQ(gfx.Screen().WidthPx(), c.maxX + 1);
    EXPECT_EQ(gfx.Screen().HeightPx(), c.maxY + 1);
  }
}

TEST(GraphicsModes, EveryModeStartsAndLiesInItsDriversRange) {
  for (const GraphicsMode& m : AllGraphicsModes()) {
    SCOPED_TRACE(m.name);
    GraphicsAdapter gfx;
    StartGraphics(gfx, m.driver, m.mode);
    const ModeRange range = gfx.GetModeRange(m.driver);
    EXPECT_GE(m.mode, range.lowest);
    EXPECT_LE(m.mode, range.highest);
    EXPECT_EQ(gfx.GetPalette().size, m.colours);
  }
}

TEST(GraphicsModes, RangesGiveLowestAndHighestModeOfEachDriver) {
  struct RangeCase {
    int driver;
    int lowest;
    int highest;
  };
  const GraphicsAdapter gfx;
  for (const RangeCase& c :
       {RangeCase{kCgaDriver, 0, 4}, RangeCase{kMcgaDriver, 0, 5}, RangeCase{kEgaDriver, 0, 1},
        RangeCase{kEga64Driver, 0, 1}, RangeCase{kEgaMonoDriver, 3, 3}, RangeCase{kHercMonoDriver, 0, 0},
        RangeCase{kAtt400Driver, 0, 5}, RangeCase{kVgaDriver, 0, 2}, RangeCase{kPc3270Driver, 0, 0},
        RangeCase{kIbm8514Driver, -1, -1}, RangeCase{11, -1, -1}, RangeCase{-3, -1, -1}}) {
    SCOPED_TRACE(c.driver);
    const ModeRange r = gfx.GetModeRange(c.driver);
    EXPECT_EQ(r.lowest, c.lowest);
    EXPECT_EQ(r.highest, c.highest);
  }
}

TEST(GraphicsStart, DetectionAnswersTheVgaInItsHighestMode) {
  GraphicsAdapter gfx;
  int driver = -99;
  int mode = -99;
  gfx.DetectGraph(driver, mode);
  EXPECT_EQ(driver, kVgaDriver);
  EXPECT_EQ(mode, 2);

  driver = kDetectDriver;
  gfx.InitGraph(driver, mode, "");
  EXPECT_EQ(gfx.GraphResult(), kGrOk);
  EXPECT_EQ(driver, kVgaDriver);
  EXPECT_EQ(gfx.GetMaxY(), 479);
  EXPECT_TRUE(gfx.GraphicsModeOn());
}

TEST(GraphicsStart, DetectionReportsTheInstalledAdapterInItsBestMode) {
  struct DetectCase {
    InstalledAdapter installed;
    int driver;
    int mode;
  };
  for (const DetectCase& c :
       {DetectCase{InstalledAdapter::kVga, kVgaDriver, 2}, DetectCase{InstalledAdapter::kEga, kEgaDriver, 1},
        DetectCase{InstalledAdapter::kCga, kCgaDriver, 4}, DetectCase{InstalledAdapter::kHercules, kHercMonoDriver, 0},
        DetectCase{InstalledAdapter::kNone, kGrNotDetected, 0}}) {
    SCOPED_TRACE(testing::Message() << "expected driver " << c.driver);
    const GraphicsAdapter gfx(c.installed);
    int driver = -99, mode = -99;
    gfx.DetectGraph(driver, mode);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
  }
}

TEST(GraphicsStart, FailuresComeBackAsTheDriverAndTheResultAndLeaveGraphicsOff) {
  struct FailCase {
    InstalledAdapter installed;
    int driver;
    int mode;
    int result;
  };
  for (const FailCase& c : {FailCase{InstalledAdapter::kNone, kDetectDriver, 0, kGrNotDetected},
                            FailCase{InstalledAdapter::kNone, kVgaDriver, 2, kGrNotDetected},
                            FailCase{InstalledAdapter::kVga, kVgaDriver, 3, kGrInvalidMode},
                            FailCase{InstalledAdapter::kVga, kEgaMonoDriver, 0, kGrInvalidMode},
                            FailCase{InstalledAdapter::kVga, kIbm8514Driver, 0, kGrFileNotFound},
                            FailCase{InstalledAdapter::kVga, 12, 0, kGrInvalidDriver}}) {
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode);
    GraphicsAdapter gfx(c.installed);
    int driver = c.driver;
    int mode = c.mode;
    gfx.InitGraph(driver, mode, "");
    EXPECT_EQ(driver, c.result);
    EXPECT_EQ(gfx.GraphResult(), c.result);
    EXPECT_EQ(gfx.GraphResult(), kGrOk);  // read once, then cleared
    EXPECT_FALSE(gfx.Initialised());
  }
}

TEST(GraphicsStart, EveryResultHasItsOwnMessage) {
  const int codes[] = {
      kGrOk,        kGrNoInitGraph, kGrNotDetected,    kGrFileNotFound,  kGrInvalidDriver, kGrNoLoadMem,
      kGrNoScanMem, kGrNoFloodMem,  kGrFontNotFound,   kGrNoFontMem,     kGrInvalidMode,   kGrError,
      kGrIoError,   kGrInvalidFont, kGrInvalidFontNum, kGrInvalidVersion};
  std::set<std::string_view> seen;
  for (const int code : codes) {
    const std::string_view text = GraphErrorMsg(code);
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_TRUE(seen.insert(text).second) << code << " repeats " << text;
  }
  EXPECT_EQ(GraphErrorMsg(kGrNotDetected), "No graphics adapter found");
  EXPECT_EQ(GraphErrorMsg(-17), "Unknown graphics error");
}

TEST(GraphicsStart, LinkedDriversAndFontsRegisterUnderTheirNumbers) {
  GraphicsAdapter gfx;
  EXPECT_EQ(gfx.RegisterDriver(LinkedDriver::kCga), kCgaDriver);
  EXPECT_EQ(gfx.RegisterDriver(LinkedDriver::kEgaVga), kEgaDriver);
  EXPECT_EQ(gfx.RegisterDriver(LinkedDriver::kHerc), kHercMonoDriver);
  EXPECT_EQ(gfx.RegisterDriver(LinkedDriver::kAtt), kAtt400Driver);
  EXPECT_EQ(gfx.RegisterDriver(LinkedDriver::kPc3270), kPc3270Driver);
  EXPECT_EQ(gfx.RegisterFont(LinkedFont::kTriplex), kTriplexFont);
  EXPECT_EQ(gfx.RegisterFont(LinkedFont::kSmall), kSmallFont);
  EXPECT_EQ(gfx.GraphResult(), kGrOk);

  GraphicsAdapter noFonts(InstalledAdapter::kVga, "/nonexistent-font-folder");
  EXPECT_EQ(noFonts.RegisterFont(LinkedFont::kTriplex), kGrFontNotFound);
  EXPECT_EQ(noFonts.GraphResult(), kGrFontNotFound);
}

TEST(GraphicsLifecycle, DrawingNeedsGraphicsModeOn) {
  GraphicsAdapter gfx;
  gfx.Line(0, 0, 10, 10);
  EXPECT_EQ(gfx.GraphResult(), kGrNoInitGraph);
  gfx.SetGraphMode(2);
  EXPECT_EQ(gfx.GraphResult(), kGrNoInitGraph);

  StartGraphics(gfx, kVgaDriver, 2);
  gfx.RestoreCrtMode();
  EXPECT_TRUE(gfx.Initialised());
  EXPECT_FALSE(gfx.GraphicsModeOn());
  gfx.PutPixel(5, 5, 15);
  EXPECT_EQ(gfx.GetPixel(5, 5), 0);

  gfx.SetGraphMode(2);
  EXPECT_TRUE(gfx.GraphicsModeOn());
  gfx.PutPixel(5, 5, 15);
  EXPECT_EQ(gfx.GetPixel(5, 5), 15);

  gfx.CloseGraph();
  EXPECT_FALSE(gfx.Initialised());
  EXPECT_EQ(gfx.Screen().WidthPx(), 0);
}

TEST(GraphicsLifecycle, SetGraphModeClearsTheScreenAndResetsEverySetting) {
  GraphicsAdapter gfx;
  StartGraphics(gfx, kVgaDriver, 2);
  gfx.SetColor(3);
  gfx.SetBkColor(1);
  gfx.SetPalette(2, 40);
  gfx.SetViewPort(10, 10, 100, 100, false);
  gfx.SetLineStyle(kDashedLine, 0, kThickWidth);
  gfx.SetFillStyle(kXHatchFill, 4);
  gfx.SetTextStyle(kTriplexFont, kVertDir, 5);
  gfx.SetTextJustify(kCenterText, kBottomText);
  gfx.PutPixel(0, 0, 9);
  const Palette before = gfx.GetDefaultPalette();

  gfx.RestoreCrtMode();
  gfx.SetGraphMode(1);
  EXPECT_EQ(gfx.GetMaxY(), 349);
  EXPECT_EQ(gfx.GetColor(), 15);
  EXPECT_EQ(gfx.GetBkColor(), 0);
  EXPECT_EQ(gfx.GetPalette(), before);
  EXPECT_EQ(gfx.GetViewSettings(), (ViewSettings{0, 0, 639, 349, true}));
  EXPECT_EQ(gfx.GetLineSettings().style, kSolidLine);
  EXPECT_EQ(gfx.GetLineSettings().thickness, kNormWidth);
  EXPECT_EQ(gfx.GetFillSettings().pattern, kSolidFill);
  EXPECT_EQ(gfx.GetFillSettings().colour, 15);
  const TextSettings text = gfx.GetTextSettings();
  EXPECT_EQ(text.font, kDefaultFont);
  EXPECT_EQ(text.direction, kHorizDir);
  EXPECT_EQ(text.charSize, 1);
  EXPECT_EQ(text.horiz, kLeftText);
  EXPECT_EQ(text.vert, kTopText);
  EXPECT_EQ(gfx.GetPixel(10, 10), 0);
}

TEST(GraphicsPalette, TheSplashPaletteTakesTwoEntriesAndComesBack) {
  GraphicsAdapter gfx;
  StartGraphics(gfx, kVgaDriver, 2);
  EXPECT_EQ(gfx.DisplayColour(0), (ScreenRgb{0, 0, 0}));
  EXPECT_EQ(gfx.DisplayColour(6), (ScreenRgb{0xAA, 0x55, 0x00}));  // brown, entry value 20
  EXPECT_EQ(gfx.DisplayColour(15), (ScreenRgb{0xFF, 0xFF, 0xFF}));
  const Palette saved = gfx.GetPalette();
  EXPECT_EQ(saved.size, 16);

  Palette splash;
  splash.size = 2;
  splash.colours[0] = 6;
  splash.colours[1] = 0;
  gfx.SetAllPalette(splash);
  EXPECT_EQ(gfx.GraphResult(), kGrOk);
  EXPECT_EQ(gfx.DisplayColour(0), (ScreenRgb{0xAA, 0xAA, 0x00}));  // EGA colour 6 itself
  EXPECT_EQ(gfx.DisplayColour(1), (ScreenRgb{0, 0, 0}));
  EXPECT_EQ(gfx.DisplayColour(2), (ScreenRgb{0, 0xAA, 0}));  // entries past the size untouched

  gfx.SetAllPalette(saved);
  EXPECT_EQ(gfx.GetPalette(), saved);
}

TEST(GraphicsPalette, TheBackgroundEntryIsPaletteEntryZero) {
  GraphicsAdapter gfx;
  StartGraphics(gfx, kVgaDriver, 2);
  gfx.SetPalette(0, 1);  // what every graphics entry after the splash does
  EXPECT_EQ(gfx.DisplayColour(0), (ScreenRgb{0, 0, 0xAA}));
  EXPECT_EQ(gfx.GetBkColor(), 0);  // the colour number; the hard copy compares with it
  gfx.SetBkColor(6);
  EXPECT_EQ(gfx.GetBkColor(), 6);
  EXPECT_EQ(gfx.GetPalette().colours[0], 20);
}

TEST(GraphicsPalette, ValuesAndEntriesOutsideTheModeAreRefused) {
  struct PaletteCase {
    int driver;
    int mode;
    int entry;
    int value;
    int result;
  };
  // clang-format off
  for (const PaletteCase& c : {PaletteCase{kVgaDriver, 2, 15, 63, kGrOk},
                               PaletteCase{kVgaDriver, 2, 16, 1, kGrError},
                               PaletteCase{kVgaDriver, 2, 0, 64, kGrError},
                               PaletteCase{kCgaDriver, 1, 0, 9, kGrOk},
                               PaletteCase{kCgaDriver, 1, 0, 16, kGrError},
                               PaletteCase{kCgaDriver, 1, 1, 9, kGrError},  // fixed by the CGA palette
                               PaletteCase{kCgaDriver, 4, 1, 14, kGrOk},
                               PaletteCase{kCgaDriver, 4, 2, 14, kGrError},
                               PaletteCase{kHercMonoDriver, 0, 0, 6, kGrOk}}) {
    // clang-format on
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " entry " << c.entry << " value " << c.value);
    GraphicsAdapter gfx;
    StartGraphics(gfx, c.driver, c.mode);
    const Palette before = gfx.GetPalette();
    gfx.SetPalette(c.entry, c.value);
    EXPECT_EQ(gfx.GraphResult(), c.result);
    if (c.result != kGrOk) {
      EXPECT_EQ(gfx.GetPalette(), before);
    }
  }
}

TEST(GraphicsPalette, TwoColourAndMonochromeModesShowTheirColours) {
  GraphicsAdapter cga;
  StartGraphics(cga, kCgaDriver, 4);
  EXPECT_EQ(cga.DisplayColour(1), (ScreenRgb{0xFF, 0xFF, 0xFF}));
  cga.SetPalette(1, 14);
  EXPECT_EQ(cga.DisplayColour(1), (ScreenRgb{0xFF, 0xFF, 0x55}));
  cga.SetColor(15);
  EXPECT_EQ(cga.GetColor(), 1);  // only the bits the mode has

  GraphicsAdapter herc;
  StartGraphics(herc, kHercMonoDriver, 0);
  Palette splash;
  splash.size = 2;
  splash.colours[0] = 6;
  splash.colours[1] = 0;
  herc.SetAllPalette(splash);
  EXPECT_EQ(herc.DisplayColour(0), (ScreenRgb{0xFF, 0xFF, 0xFF}));  // lit background
  EXPECT_EQ(herc.DisplayColour(1), (ScreenRgb{0, 0, 0}));

  GraphicsAdapter cga4;
  StartGraphics(cga4, kCgaDriver, 1);
  EXPECT_EQ(cga4.DisplayColour(3), (ScreenRgb{0xFF, 0xFF, 0xFF}));  // palette 1: light cyan, light magenta, white
}

TEST(GraphicsViewport, CoordinatesAreRelativeAndClippingCutsAtTheEdge) {
  GraphicsAdapter gfx;
  StartGraphics(gfx, kVgaDriver, 2);
  gfx.SetViewPort(100, 50, 109, 54, true);
  EXPECT_EQ(gfx.GetViewSettings(), (ViewSettings{100, 50, 109, 54, true}));
  gfx.PutPixel(0, 0, 2);
  gfx.SetColor(4);
  gfx.Line(-5, 2, 20, 2);
  EXPECT_EQ(gfx.GetPixel(0, 0), 2);
  EXPECT_EQ(gfx.Screen().At(100, 50), 2);
  EXPECT_EQ(PixelText(gfx.Screen(), {98, 49, 111, 53}),
            "..............\n"
            "..2...........\n"
            "..............\n"
            "..4444444444..\n"
            "..............\n");

  gfx.SetViewPort(100, 50, 109, 54, false);
  gfx.Line(-5, 4, 20, 4);
  // Clipping off: the line runs past the viewport, from x 95 to 120.
  EXPECT_EQ(PixelText(gfx.Screen(), {90, 54, 125, 54}), ".....44444444444444444444444444.....\n");
}

TEST(GraphicsViewport, ClearViewPortFillsOnlyTheViewportWithColourZero) {
  GraphicsAdapter gfx;
  StartGraphics(gfx, kCgaDriver, 4);
  gfx.SetFillStyle(kSolidFill, 1);
  gfx.Bar(0, 0, 9, 4);
  gfx.SetViewPort(2, 1, 6, 3, true);
  gfx.ClearViewPort();
  EXPECT_EQ(PixelText(gfx.Screen(), {0, 0, 9, 4}, {{0, '.'}, {1, '#'}}),
            "##########\n"
            "##.....###\n"
            "##.....###\n"
            "##.....###\n"
            "##########\n");
}

TEST(GraphicsViewport, ViewportsOffTheScreenOrInsideOutAreRefused) {
  GraphicsAdapter gfx;
  StartGraphics(gfx, kVgaDriver, 2);
  gfx.SetViewPort(10, 10, 20, 20, true);
  for (const PixelRect& r : {PixelRect{-1, 0, 10, 10}, PixelRect{0, 0, 640, 10}, PixelRect{0, 0, 10, 480},
                             PixelRect{11, 0, 10, 10}, PixelRect{0, 11, 10, 10}}) {
    gfx.SetViewPort(r.left, r.top, r.right, r.bottom, true);
    EXPECT_EQ(gfx.GraphResult(), kGrError);
    EXPECT_EQ(gfx.GetViewSettings(), (ViewSettings{10, 10, 20, 20, true}));
  }
  gfx.SetViewPort(639, 479, 639, 479, true);  // one pixel, the last
  EXPECT_EQ(gfx.GraphResult(), kGrOk);
}

TEST(GraphicsSettings, SettingsOutsideTheirRangeAreRefusedAndTheOldOnesKept) {
  GraphicsAdapter gfx;
  StartGraphics(gfx, kVgaDriver, 2);
  gfx.SetLineStyle(kDashedLine, 0, kThickWidth);
  gfx.SetFillStyle(kXHatchFill, 4);
  gfx.SetTextJustify(kCenterText, kBottomText);
  gfx.SetTextStyle(kDefaultFont, kVertDir, 2);

  gfx.SetLineStyle(5, 0, kNormWidth);
  EXPECT_EQ(gfx.GraphResult(), kGrError);
  gfx.SetLineStyle(kSolidLine, 0, 2);
  EXPECT_EQ(gfx.GraphResult(), kGrError);
  gfx.SetFillStyle(13, 1);
  EXPECT_EQ(gfx.GraphResult(), kGrError);
  gfx.SetTextJustify(3, kTopText);
  EXPECT_EQ(gfx.GraphResult(), kGrError);
  gfx.SetTextJustify(kLeftText, -1);
  EXPECT_EQ(gfx.GraphResult(), kGrError);
  gfx.SetTextStyle(kDefaultFont, 2, 1);
  EXPECT_EQ(gfx.GraphResult(), kGrError);
  gfx.SetUserCharSize(1, 0, 1, 1);
  EXPECT_EQ(gfx.GraphResult(), kGrError);

  EXPECT_EQ(gfx.GetLineSettings().style, kDashedLine);
  EXPECT_EQ(gfx.GetLineSettings().thickness, kThickWidth);
  EXPECT_EQ(gfx.GetFillSettings().pattern, kXHatchFill);
  EXPECT_EQ(gfx.GetFillSettings().colour, 4);
  EXPECT_EQ(gfx.GetTextSettings().horiz, kCenterText);
  EXPECT_EQ(gfx.GetTextSettings().vert, kBottomText);
  EXPECT_EQ(gfx.GetTextSettings().direction, kVertDir);
  EXPECT_EQ(gfx.GetTextSettings().charSize, 2);
}

TEST(GraphicsPixels, GetPixelReadsAnyPixelOfTheScreenAndZeroOffIt) {
  GraphicsAdapter gfx;
  StartGraphics(gfx, kVgaDriver, 2);
  gfx.PutPixel(639, 479, 12);
  gfx.PutPixel(640, 0, 12);  // off the screen: nothing
  gfx.SetViewPort(600, 400, 610, 410, true);
  EXPECT_EQ(gfx.GetPixel(39, 79), 12);  // outside the viewport, still read
  EXPECT_EQ(gfx.GetPixel(40, 79), 0);
  EXPECT_EQ(gfx.GetPixel(-601, 0), 0);
}

}  // namespace
}  // namespace dlx
