/*
 * Takes the graphics adapter from registration to shutdown. Prepare must run first, because it
 * settles the driver and mode that the first EnterGraphics initialises; later entries only set
 * that mode again, with ready_ telling the two cases apart. ShowSplash makes one full round of
 * entering, drawing, waiting for a key and leaving, then chooses the background that later entries
 * apply.
 */
#include "program/graphics_startup.h"

#include <array>
#include <string>

#include "core/system/program_exit.h"
#include "core/text/text_slots.h"
#include "platform/pc/pc_keys.h"

namespace dlx {

namespace {

// isFont decides which of driver and font counts; the other is only a filler value and must not be
// registered.
struct Linked {
  const char* name;  // as the failure line names it
  bool isFont;
  LinkedDriver driver;
  LinkedFont font;
};

// clang-format off
constexpr std::array<Linked, 7> kLinked = {{
  {"CGA",         false, LinkedDriver::kCga,    {}},
  {"EGA/VGA",     false, LinkedDriver::kEgaVga, {}},
  {"Herc",        false, LinkedDriver::kHerc,   {}},
  {"AT&T",        false, LinkedDriver::kAtt,    {}},
  {"PC 3270",     false, LinkedDriver::kPc3270, {}},
  {"TriplexFont", true,  {},                    LinkedFont::kTriplex},
  {"SmallFont",   true,  {},                    LinkedFont::kSmall},
}};
// clang-format on

int DriverForOption(std::string_view option, int detected) {
  if (option == "CGA") return kCgaDriver;
  if (option == "EGA") return kEgaDriver;
  if (option == "VGA") return kVgaDriver;
  if (option == "HERC") return kHercMonoDriver;
  // LOW, an empty option and unknown names keep the detected driver; the comparison is
  // case-sensitive.
  return detected;
}

[[noreturn]] void RefuseStart(EmulatedPc& pc, const std::string& line) {
  pc.Console().WriteLine(line);
  throw ProgramExit(1);
}

}  // namespace

GraphicsStartup::GraphicsStartup(EmulatedPc& pc, bool& exitCleanupRegistered)
    : pc_(pc), exitCleanupRegistered_(exitCleanupRegistered) {}

void GraphicsStartup::Prepare(std::string_view graphicsOption) {
  pc_.ExpectGraphics();
  GraphicsAdapter& gfx = pc_.Graphics();
  for (const Linked& l : kLinked) {
    const int number = l.isFont ? gfx.RegisterFont(l.font) : gfx.RegisterDriver(l.driver);
    // The first failure ends the program, so the table order decides which name is reported.
    if (number < 0) RefuseStart(pc_, std::string(l.name) + ":" + std::string(GraphErrorMsg(gfx.GraphResult())));
  }
  int detectedMode = 0;
  gfx.DetectGraph(graphDriver_, detectedMode);
  graphDriver_ = DriverForOption(graphicsOption, graphDriver_);
  // Asked only after the option is applied, so the range fits the forced driver: a VGA started
  // with EGA gets mode 1, not the VGA's 2. The detected mode is not used.
  const ModeRange range = gfx.GetModeRange(graphDriver_);
  graphMode_ = range.highest;
  // The high-resolution two-colour mode is the CGA's and MCGA's lowest usable one.
  if (graphicsOption == "LOW" && graphDriver_ != kCgaDriver && graphDriver_ != kMcgaDriver) graphMode_ = range.lowest;
}

void GraphicsStartup::EnterGraphics() {
  // Console output while graphics are on would go through the BIOS on the PC; here the text
  // screen is never the framebuffer, so it needs no redirecting: what is written there shows
  // when the text screen does.
  GraphicsAdapter& gfx = pc_.Graphics();
  if (!ready_) {
    FirstEntry();
    return;
  }
  gfx.SetGraphMode(graphMode_);
  gfx.SetTextStyle(kDefaultFont, kHorizDir, 1);
  // Setting the mode resets the palette, so the background is applied again each time. Two-colour
  // modes, with a highest colour of 1, are left alone.
  if (maxColour_ >= 2) gfx.SetPalette(0, backPalette_);
}

void GraphicsStartup::FirstEntry() {
  GraphicsAdapter& gfx = pc_.Graphics();
  // Set before InitGraph, so the cleanup is already registered if a failure throws ProgramExit.
  exitCleanupRegistered_ = true;
  int driver = graphDriver_;
  int mode = graphMode_;
  gfx.InitGraph(driver, mode, "");
  if (const int result = gfx.GraphResult(); result != kGrOk) {
    RefuseStart(pc_, "Graphics error: " + std::string(GraphErrorMsg(result)));
  }
  maxColour_ = gfx.GetMaxColor();
  if (maxColour_ >= 2 && maxColour_ <= 15) gfx.SetPalette(0, backPalette_);
  colours_ = ColourRolesFor(maxColour_);
  const GraphicsMetrics metrics = MeasureGraphics(gfx);
  maxX_ = metrics.maxX;
  maxY_ = metrics.maxY;
  charHeight_ = metrics.charHeight;
  charWidth_ = metrics.charWidth;
  frame_ = metrics.frame;
  // Set last: after a failed first entry ready_ is still false and CloseGraphics does nothing.
  ready_ = true;
}

// ready_ stays true, so the next EnterGraphics skips initialisation and measuring.
void GraphicsStartup::LeaveGraphics() { pc_.Graphics().RestoreCrtMode(); }

void GraphicsStartup::CloseGraphics() {
  if (!ready_) return;
  exitCleanupRegistered_ = false;
  ShutDown();
}

void GraphicsStartup::ShutDown() {
  pc_.Graphics().CloseGraph();
  ready_ = false;
}

bool ShowSplash(GraphicsStartup& graphics, EmulatedPc& pc, const LangText& text) {
  graphics.EnterGraphics();
  pc.BeginFullScreen();
  GraphicsAdapter& gfx = graphics.Adapter();
  const Palette remembered = gfx.GetPalette();
  Palette splash;
  splash.size = 2;
  splash.colours[0] = 6;
  splash.colours[1] = 0;
  gfx.SetAllPalette(splash);

  const int maxX = graphics.MaxX();
  const int maxY = graphics.MaxY();
  // Text scale by screen height: 5 for a highest row of 479, 4 for 349 or 347, 2 for 199.
  const int s = maxY > 350 ? 5 : maxY > 200 ? 4 : 2;
  const int x = maxX / 2 + 1;
  const int yc = maxY / 2;
  gfx.SetColor(1);
  gfx.SetTextJustify(kCenterText, kCenterText);
  gfx.SetTextStyle(kTriplexFont, kHorizDir, s + 1);
  gfx.OutTextXY(x, gfx.TextHeight("M"), text.Slot(text_slot::kSplashTop));
  gfx.SetTextStyle(kDefaultFont, kHorizDir, s + 2);
  gfx.OutTextXY(x, yc, text.Slot(text_slot::kSplashName));

  // Measured while the name's font is still selected, as the bars are sized from its letters. On
  // VGA the size is 7, so h and w are 56 and h2 is 56 - 11 = 45.
  const int h = gfx.TextHeight("M");
  const int w = gfx.TextWidth("M");
  const int h2 = h - h / 5;
  gfx.SetFillStyle(kSolidFill, 1);
  // On VGA 239 - 28 - 5 = 206, so the upper bar spans rows 161 to 206 and columns 208 to 488. The
  // seventh point repeats the first to close the outline.
  const int upper = yc - h / 2 - 5;
  const std::array<PixelPoint, 7> upperBar = {{{x - 2 * w, upper},
                                               {x - 2 * w, upper - h2 / 4},
                                               {x - w, upper - h2},
                                               {x + 3 * w, upper - h2},
                                               {x + 3 * w, upper - h2 + h2 / 4},
                                               {x + 2 * w, upper},
                                               {x - 2 * w, upper}}};
  gfx.FillPoly(upperBar);
  const int lower = yc + h / 2;
  // The upper bar's shape turned by half a circle: its long end points left, from column 152 to
  // 432 on VGA.
  const std::array<PixelPoint, 7> lowerBar = {{{x - 2 * w, lower},
                                               {x - 3 * w, lower + h2 - h2 / 4},
                                               {x - 3 * w, lower + h2},
                                               {x + w, lower + h2},
                                               {x + 2 * w, lower + h2 / 4},
                                               {x + 2 * w, lower},
                                               {x - 2 * w, lower}}};
  gfx.FillPoly(lowerBar);

  gfx.SetTextStyle(kSmallFont, kHorizDir, s + 2);
  // Measured again because the font has changed; the rows below count up from the bottom edge in
  // this height, with 2 extra pixels between the three lines.
  const int hs = gfx.TextHeight("M");
  gfx.OutTextXY(x, maxY - 6 * hs, text.Slot(text_slot::kSplashLine1));
  gfx.OutTextXY(x, maxY - 5 * hs + 2, text.Slot(text_slot::kSplashLine2));
  gfx.OutTextXY(x, maxY - 4 * hs + 4, text.Slot(text_slot::kSplashLine3));
  gfx.SetColor(graphics.Colours().line);
  gfx.SetTextStyle(kSmallFont, kHorizDir, s);
  gfx.OutTextXY(x, maxY - hs - 2, text.Slot(text_slot::kSplashKeys));

  const std::uint8_t key = pc.ReadKey();
  // The scan code of an extended key is taken too, or it would reach the main form as a typed
  // character.
  if (key == 0 && pc.KeyPressed()) pc.ReadKey();
  // Only stored here; the next EnterGraphics puts it into palette entry 0.
  graphics.SetGraphBackPalette(graphics.MaxColour() > 2 ? 1 : 0);
  gfx.SetAllPalette(remembered);
  graphics.LeaveGraphics();
  return key == KeyEsc;
}

}  // namespace dlx
