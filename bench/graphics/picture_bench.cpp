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

#include "platform/pc/scripted_pc.h"
#include "platform/terminal/terminal_picture.h"
#include "program/graphics_startup.h"
#include "screens/diagrams/classic_drawing.h"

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

// The classic diagram with a joint of stainless steel to carbon steel with a 309L filler.
void DrawClassic(Program& p) {
  p.graphics.EnterGraphics();
  DiagramScene scene{p.graphics, p.text, {}};
  scene.classicJoint = {{19.6, 11.2}, {1.2, 9.4}, {10.4, 10.3}, {25.8, 15.1}, {21.2, 13.7}};
  DrawClassicDiagram(scene);
  DrawClassicJoint(scene);
}

struct Screen {
  const char* name;
  std::function<void(Program&)> draw;
};

// Hook: the DeLong, WRC-1992 and zone screens go here as they come.
const Screen kScreens[] = {
    {"classic", DrawClassic},
    {"splash",
     [](Program& p) {
       p.pc.QueueKeys(" ");
       ShowSplash(p.graphics, p.pc, p.text);
     }},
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
  Picture picture;
  const auto take = [&](const GraphicsAdapter& gfx) { picture = {gfx.Screen(), gfx.DisplayPalette(), gfx.Texts()}; };
  p.pc.SetGraphicsWaitHook(take);
  screen.draw(p);
  p.pc.SetGraphicsWaitHook({});
  if (p.pc.ShowsGraphics()) take(p.pc.Graphics());
  return picture;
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
    benchmark::RegisterBenchmark((std::string("draw/") + s.name).c_str(), Draw, s)->Unit(benchmark::kMillisecond);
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
