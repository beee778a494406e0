// dlx_window_reference OUT_DIR KEY... : runs dilumix in the current folder on the emulated PC
// with the keys given (xdotool's key names, or t:TEXT for characters) and writes, at every
// wait for a key, what the monitor shows as OUT_DIR/wait-N-VARIANT.ppm: the framebuffer
// (variant g), or the text screen in each phase of the cursor and of blinking characters
// that looks different (c1b1, c0b1, c1b0, c0b0). The window display's pictures under Xvfb
// are compared with these.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/pc/scripted_pc.h"
#include "platform/window/screen_picture.h"
#include "program/startup.h"

namespace {

bool WritePpm(const std::string& path, const dlx::ScreenPicture& picture) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", picture.widthPx, picture.heightPx);
  std::vector<unsigned char> bytes;
  bytes.reserve(picture.pixels.size() * 3);
  for (const std::uint32_t p : picture.pixels) {
    bytes.push_back(static_cast<unsigned char>(p >> 16));
    bytes.push_back(static_cast<unsigned char>(p >> 8));
    bytes.push_back(static_cast<unsigned char>(p));
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool QueueKey(dlx::ScriptedPc& pc, const std::string& name) {
  static const std::map<std::string, int> kCharacters = {
      {"Return", 0x0D}, {"Escape", 0x1B}, {"BackSpace", 0x08}, {"Tab", 0x09}, {"space", ' '}, {"period", '.'}};
  static const std::map<std::string, int> kScans = {
      {"F1", 0x3B},   {"F2", 0x3C},   {"F3", 0x3D},    {"F4", 0x3E},    {"F5", 0x3F},   {"F6", 0x40},
      {"F7", 0x41},   {"F8", 0x42},   {"F9", 0x43},    {"F10", 0x44},   {"F12", 0x86},  {"Up", 0x48},
      {"Down", 0x50}, {"Left", 0x4B}, {"Right", 0x4D}, {"Home", 0x47},  {"End", 0x4F},  {"Prior", 0x49},
      {"Next", 0x51}, {"Insert", 0x52}, {"Delete", 0x53},
  };
  if (name.starts_with("t:")) {
    pc.QueueKeys(name.substr(2));
  } else if (const auto c = kCharacters.find(name); c != kCharacters.end()) {
    pc.QueueKeys(std::string(1, static_cast<char>(c->second)));
  } else if (const auto s = kScans.find(name); s != kScans.end()) {
    pc.QueueExtended(static_cast<std::uint8_t>(s->second));
  } else if (name.size() == 1) {
    pc.QueueKeys(name);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: dlx_window_reference OUT_DIR KEY...\n", stderr);
    return 2;
  }
  const std::string out = argv[1];
  dlx::ScriptedPc pc;
  for (int i = 2; i < argc; ++i) {
    if (!QueueKey(pc, argv[i])) {
      std::fprintf(stderr, "dlx_window_reference: unknown key %s\n", argv[i]);
      return 2;
    }
  }
  int wait = 0;
  bool failed = false;
  const auto name = [&](const char* variant) { return out + "/wait-" + std::to_string(wait) + "-" + variant + ".ppm"; };
  dlx::ScreenPicture picture;
  pc.SetKeyWaitHook([&](const dlx::TextScreen& screen) {
    std::vector<std::uint32_t> written[4];
    int n = 0;
    for (const bool blink : {true, false}) {
      for (const bool cursor : {true, false}) {
        dlx::DrawTextScreen(screen, pc.CursorShape(), {cursor, blink}, picture);
        bool seen = false;
        for (int k = 0; k < n; ++k) seen = seen || written[k] == picture.pixels;
        if (seen) continue;
        written[n++] = picture.pixels;
        const std::string variant = std::string("c") + (cursor ? "1" : "0") + "b" + (blink ? "1" : "0");
        failed = !WritePpm(name(variant.c_str()), picture) || failed;
      }
    }
    ++wait;
  });
  pc.SetGraphicsWaitHook([&](const dlx::GraphicsAdapter& gfx) {
    dlx::DrawFramebuffer(gfx.Screen(), gfx.DisplayPalette(), picture);
    failed = !WritePpm(name("g"), picture) || failed;
    ++wait;
  });
  const std::vector<std::string> args;
  const int code = dlx::RunDilumix(pc, args);
  std::fprintf(stderr, "dlx_window_reference: %d key waits, exit code %d\n", wait, code);
  return failed ? 1 : 0;
}
