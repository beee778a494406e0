// From the key to the finished picture on the terminal, for a full 640 x 480 screen: drawing
// the screen into the framebuffer, and encoding the framebuffer for the terminal, measured
// apart and together (with the bytes written to /dev/null).
//
// Screens are a table: a new screen to measure is one more line in kScreens.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/weld/evaluate_joint.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/scripted_pc.h"
#include "platform/terminal/terminal_picture.h"
#include "program/graphics_startup.h"
#include "screens/diagrams/classic_drawing.h"
#include "screens/diagrams/diagram_screens.h"

namespace dlx {
namespace {

LangText ShippedText() {
  std::ifstream in(std::string(DLX_SOURCE_DIR) + "/data/ENGLISH.TXT", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return ParseLangText(bytes).value_or(LangText());
}

// The emulated PC after start-up: VGA prepared and entered once, as after the splash screen.
struct Program {
  ScriptedPc pc;
  bool registered = false;
  GraphicsStartup graphics{pc, registered};
  LangText text = ShippedText();

  Program() {
    graphics.Prepare("");
    graphics.EnterGraphics();
    graphics.LeaveGraphics();
    graphics.SetGraphBackPalette(1);
  }
};

Program& TheProgram() {
  static Program program;
  return program;
}

// A joint of stainless steel to carbon steel with a 309L filler.
Composition Analysis(double c, double si, double mn, double cr, double ni, double mo, double nitrogenPpm) {
  Composition comp;
  comp.Set(Element::kC, c);
  comp.Set(Element::kSi, si);
  comp.Set(Element::kMn, mn);
  comp.Set(Element::kCr, cr);
  comp.Set(Element::kNi, ni);
  comp.Set(Element::kMo, mo);
  comp.Set(Element::kN, nitrogenPpm);
  return comp;
}

WeldSetup TheJoint() {
  WeldSetup setup;
  setup.baseA = {"1.4301", Analysis(0.04, 0.40, 1.40, 18.20, 8.20, 0.20, 600)};
  setup.baseB = {"S235JR", Analysis(0.15, 0.20, 0.70, 0.05, 0.05, 0.01, 90)};
  setup.filler = {"ER309L", Analysis(0.02, 0.45, 1.80, 23.50, 13.50, 0.10, 600)};
  return setup;
}

void DrawClassic(Program& p) {
  p.graphics.EnterGraphics();
  DiagramScene scene{p.graphics, p.text, {}};
  scene.classicJoint = {{19.6, 11.2}, {1.2, 9.4}, {10.4, 10.3}, {25.8, 15.1}, {21.2, 13.7}};
  DrawClassicDiagram(scene);
  DrawClassicJoint(scene);
}

// The classic screen run with `keys` queued (a key code, or 0 and a scan code), back to Esc.
void RunClassicScreen(Program& p, std::initializer_list<std::pair<char, std::uint8_t>> keys) {
  for (const auto& [key, scan] : keys) {
    if (key == 0) {
      p.pc.QueueExtended(scan);
    } else {
      p.pc.QueueKeys(std::string(1, key));
    }
  }
  static const WeldSetup setup = TheJoint();
  static const WeldResult result = EvaluateJoint(setup);
  ClassicScreen(p.pc, p.graphics, p.text, setup, result, HardCopyAction{});
}

struct Screen {
  const char* name;
  std::function<void(Program&)> draw;
  int shownAt = -1;  // the wait for a key whose picture counts; -1: the screen as drawn
};

// Hook: a new screen to measure goes here. Those reached by keys count the picture of the
// screen's first wait, and take no drawing time of their own.
const Screen kScreens[] = {
    {"classic", DrawClassic},
    {"splash",
     [](Program& p) {
       p.pc.QueueKeys(" ");
       ShowSplash(p.graphics, p.pc, p.text);
     }},
    {"zones",
     [](Program& p) {
       RunClassicScreen(p, {{0, scan::kF1}, {'\x1b', 0}, {'\x1b', 0}});
     },
     1},
    {"delong",
     [](Program& p) {
       RunClassicScreen(p, {{'\r', 0}, {'\x1b', 0}, {'\x1b', 0}});
     },
     1},
    {"wrc",
     [](Program& p) {
       RunClassicScreen(p, {{0, scan::kF8}, {'\x1b', 0}, {'\x1b', 0}});
     },
     1},
};

struct Terminal {
  const char* name;
  PictureMode mode;
  TerminalCells cells;
};

const Terminal kTerminals[] = {
    {"symbols_80x25", PictureMode::kSymbols, {80, 25, 0, 0}},
    {"symbols_200x60", PictureMode::kSymbols, {200, 60, 0, 0}},
    {"sixel_100x30_cells10x20", PictureMode::kSixel, {100, 30, 10, 20}},
    {"sixel_192x54_cells10x20", PictureMode::kSixel, {192, 54, 10, 20}},
    {"kitty_100x30_cells10x20", PictureMode::kKitty, {100, 30, 10, 20}},
    {"kitty_192x54_cells10x20", PictureMode::kKitty, {192, 54, 10, 20}},
};

// The screen drawn once more, then its framebuffer kept as it stood in graphics mode.
struct Picture {
  Framebuffer fb;
  DisplayPalette16 palette{};
  std::vector<DrawnText> texts;
};

Picture PictureOf(const Screen& screen) {
  Program& p = TheProgram();
  std::vector<Picture> waits;
  const auto take = [&](const GraphicsAdapter& gfx) {
    waits.push_back({gfx.Screen(), gfx.DisplayPalette(), gfx.Texts()});
  };
  p.pc.SetGraphicsWaitHook(take);
  screen.draw(p);
  p.pc.SetGraphicsWaitHook({});
  if (screen.shownAt >= 0) return waits.at(static_cast<std::size_t>(screen.shownAt));
  if (p.pc.ShowsGraphics()) take(p.pc.Graphics());
  return waits.empty() ? Picture{} : waits.back();
}

void Draw(benchmark::State& state, const Screen& screen) {
  Program& p = TheProgram();
  for (auto _ : state) {
    screen.draw(p);
    benchmark::DoNotOptimize(p.pc.Graphics().Screen().Pixels().data());
  }
}

void Encode(benchmark::State& state, const Screen& screen, const Terminal& terminal) {
  const Picture picture = PictureOf(screen);
  TerminalPicture encoder(terminal.mode, ColourDepth::kTrueColour);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = encoder.Encode(picture.fb, picture.palette, terminal.cells, picture.texts);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  // Symbols show the texts as characters; the same picture without them is the yardstick.
  if (terminal.mode == PictureMode::kSymbols) {
    state.counters["bytes_without_texts"] =
        static_cast<double>(encoder.Encode(picture.fb, picture.palette, terminal.cells).size());
  }
}

void KeyToPicture(benchmark::State& state, const Screen& screen, const Terminal& terminal) {
  Program& p = TheProgram();
  TerminalPicture encoder(terminal.mode, ColourDepth::kTrueColour);
  std::FILE* sink = std::fopen("/dev/null", "wb");
  for (auto _ : state) {
    screen.draw(p);
    const GraphicsAdapter& gfx = p.pc.Graphics();
    const std::string out = encoder.Encode(gfx.Screen(), gfx.DisplayPalette(), terminal.cells, gfx.Texts());
    std::fwrite(out.data(), 1, out.size(), sink);
    std::fflush(sink);
  }
  std::fclose(sink);
}

const bool kRegistered = [] {
  for (const Screen& s : kScreens) {
    if (s.shownAt < 0) {
      benchmark::RegisterBenchmark((std::string("draw/") + s.name).c_str(), Draw, s)->Unit(benchmark::kMillisecond);
    }
    for (const Terminal& t : kTerminals) {
      benchmark::RegisterBenchmark((std::string("encode/") + s.name + "/" + t.name).c_str(), Encode, s, t)
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (const Terminal& t : kTerminals) {
    benchmark::RegisterBenchmark((std::string("key_to_picture/classic/") + t.name).c_str(), KeyToPicture, kScreens[0],
                                 t)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace dlx

BENCHMARK_MAIN();
