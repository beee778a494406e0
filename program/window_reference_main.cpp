// dlx_window_reference OUT_DIR STEP... : runs dilumix in the current folder on the emulated PC,
// a step being one key (xdotool's name) or t:TEXT (its characters typed), and writes what
// the monitor shows when the program waits for a key after each step, as
// OUT_DIR/after-N-VARIANT.ppm (N steps done): the framebuffer (variant g), or the text screen
// in each phase of the cursor and of blinking characters that looks different (c1b1, c0b1,
// c1b0, c0b0). The window display's screenshots under Xvfb are compared with these.
//
// Keys are given one at a time, at the program's waits, as a user types them after looking.

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/pc_keys.h"
#include "platform/pc/scripted_pc.h"
#include "platform/window/screen_picture.h"
#include "program/startup.h"

namespace {

using Step = std::vector<dlx::PcKey>;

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

std::optional<Step> StepOf(const std::string& name) {
  namespace scan = dlx::scan;
  static const std::map<std::string, dlx::PcKey> kKeys = {
      {"Return", dlx::PcKey::Char(0x0D)},
      {"Escape", dlx::PcKey::Char(dlx::KeyEsc)},
      {"BackSpace", dlx::PcKey::Char(0x08)},
      {"Tab", dlx::PcKey::Char(0x09)},
      {"space", dlx::PcKey::Char(' ')},
      {"period", dlx::PcKey::Char('.')},
      {"F1", dlx::PcKey::Extended(scan::kF1)},
      {"F2", dlx::PcKey::Extended(scan::kF2)},
      {"F3", dlx::PcKey::Extended(scan::kF3)},
      {"F4", dlx::PcKey::Extended(scan::kF4)},
      {"F5", dlx::PcKey::Extended(scan::kF5)},
      {"F6", dlx::PcKey::Extended(scan::kF6)},
      {"F7", dlx::PcKey::Extended(scan::kF7)},
      {"F8", dlx::PcKey::Extended(scan::kF8)},
      {"F9", dlx::PcKey::Extended(scan::kF9)},
      {"F10", dlx::PcKey::Extended(scan::kF10)},
      {"F12", dlx::PcKey::Extended(scan::kF12)},
      {"Up", dlx::PcKey::Extended(scan::kUp)},
      {"Down", dlx::PcKey::Extended(scan::kDown)},
      {"Left", dlx::PcKey::Extended(scan::kLeft)},
      {"Right", dlx::PcKey::Extended(scan::kRight)},
      {"Home", dlx::PcKey::Extended(scan::kHome)},
      {"End", dlx::PcKey::Extended(scan::kEnd)},
      {"Prior", dlx::PcKey::Extended(scan::kPgUp)},
      {"Next", dlx::PcKey::Extended(scan::kPgDn)},
      {"Insert", dlx::PcKey::Extended(scan::kInsert)},
      {"Delete", dlx::PcKey::Extended(scan::kDelete)},
  };
  Step step;
  if (name.starts_with("t:")) {
    for (const char c : name.substr(2)) step.push_back(dlx::PcKey::Char(static_cast<std::uint8_t>(c)));
  } else if (const auto key = kKeys.find(name); key != kKeys.end()) {
    step.push_back(key->second);
  } else if (name.size() == 1) {
    step.push_back(dlx::PcKey::Char(static_cast<std::uint8_t>(name[0])));
  } else {
    return std::nullopt;
  }
  return step;
}

void Queue(dlx::ScriptedPc& pc, const dlx::PcKey& key) {
  if (key.kind == dlx::PcKey::Kind::kExtended) {
    pc.QueueExtended(key.code);
  } else {
    pc.QueueKeys(std::string(1, static_cast<char>(key.code)));
  }
}

// Writes the pictures of the steps done and gives the next key at each wait.
class Recorder {
 public:
  Recorder(std::string out, std::vector<Step> steps) : out_(std::move(out)), steps_(std::move(steps)) {}

  void AtTextWait(dlx::ScriptedPc& pc, const dlx::TextScreen& screen) {
    if (StepStarts()) {
      std::vector<std::vector<std::uint32_t>> written;
      for (const bool blink : {true, false}) {
        for (const bool cursor : {true, false}) {
          dlx::DrawTextScreen(screen, pc.CursorShape(), {cursor, blink}, picture_);
          if (std::find(written.begin(), written.end(), picture_.pixels) != written.end()) continue;
          written.push_back(picture_.pixels);
          Write(std::string("c") + (cursor ? "1" : "0") + "b" + (blink ? "1" : "0"));
        }
      }
    }
    GiveKey(pc);
  }

  void AtGraphicsWait(dlx::ScriptedPc& pc, const dlx::GraphicsAdapter& gfx) {
    if (StepStarts()) {
      dlx::DrawFramebuffer(gfx.Screen(), gfx.DisplayPalette(), picture_);
      Write("g");
    }
    GiveKey(pc);
  }

  bool Failed() const { return failed_; }
  std::size_t StepsDone() const { return step_; }

 private:
  // The first wait after a step (or before the first): the one the screenshot is taken at.
  bool StepStarts() {
    if (key_ != 0 || recordedEnd_) return false;
    recordedEnd_ = step_ == steps_.size();
    return true;
  }
  void Write(const std::string& variant) {
    const std::string path = out_ + "/after-" + std::to_string(step_) + "-" + variant + ".ppm";
    failed_ = !WritePpm(path, picture_) || failed_;
  }
  void GiveKey(dlx::ScriptedPc& pc) {
    if (step_ == steps_.size()) return;
    Queue(pc, steps_[step_][key_]);
    if (++key_ == steps_[step_].size()) {
      ++step_;
      key_ = 0;
    }
  }

  std::string out_;
  std::vector<Step> steps_;
  std::size_t step_ = 0;
  std::size_t key_ = 0;
  bool recordedEnd_ = false;
  bool failed_ = false;
  dlx::ScreenPicture picture_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: dlx_window_reference OUT_DIR STEP...\n", stderr);
    return 2;
  }
  std::vector<Step> steps;
  for (int i = 2; i < argc; ++i) {
    const auto step = StepOf(argv[i]);
    if (!step || step->empty()) {
      std::fprintf(stderr, "dlx_window_reference: unknown key %s\n", argv[i]);
      return 2;
    }
    steps.push_back(*step);
  }
  dlx::ScriptedPc pc;
  Recorder recorder(argv[1], std::move(steps));
  pc.SetKeyWaitHook([&](const dlx::TextScreen& screen) { recorder.AtTextWait(pc, screen); });
  pc.SetGraphicsWaitHook([&](const dlx::GraphicsAdapter& gfx) { recorder.AtGraphicsWait(pc, gfx); });
  const int code = dlx::RunDilumix(pc, {});
  std::fprintf(stderr, "dlx_window_reference: %zu steps done, exit code %d\n", recorder.StepsDone(), code);
  return recorder.Failed() ? 1 : 0;
}
