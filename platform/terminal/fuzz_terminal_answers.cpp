#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/key_decoder.h"
#include "platform/pc/pc_keys.h"
#include "platform/terminal/terminal_query.h"

namespace {

// What terminals answer to the picture queries.
const std::array<std::string, 7> kAnswers = {
    "\x1B_Gi=31;OK\x1B\\", "\x1B_Gi=31;ENOTSUPPORTED:no\x1B\\",
    "\x1B[?62;4;22c",      "\x1B[?2;0;1000;1000S",
    "\x1B[?1;0;1024S",     "\x1B[6;20;10t",
    "\x1B[4;600;1000t",
};

struct Run {
  dlx::KeyDecoder decoder;
  std::vector<dlx::PcKey> keys;
  std::vector<dlx::PcKey> expected;
  std::string bytes;
  bool garbled = false;
  bool deviceAttributes = false;
  bool kitty = false;

  void Feed(std::string_view piece) {
    for (const char c : piece) decoder.Add(static_cast<std::uint8_t>(c), keys);
    bytes += piece;
  }
};

}  // namespace

// The terminal's answers among typed keys, as a script of the input: whole answers between
// keys, answers cut by a slow link (the escape delay passing at each cut), lone Esc and other
// keys, and garbled bytes anywhere. Unless garbled, exactly the typed keys come out, and the
// answers the decoder keeps apart are the ones sent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run run;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const std::uint8_t op = data[i] % 5;
    const std::uint8_t arg = data[i + 1];
    const std::string& answer = kAnswers[arg % kAnswers.size()];
    switch (op) {
      case 0:
      case 1: {
        // Whole, or cut once past its first two bytes with the delay passing there.
        const std::size_t cut = op == 0 ? answer.size() : 3 + arg / kAnswers.size() % (answer.size() - 2);
        run.Feed(answer.substr(0, cut));
        if (cut < answer.size()) run.decoder.Timeout(run.keys);
        run.Feed(answer.substr(cut));
        run.deviceAttributes = run.deviceAttributes || answer.ends_with('c');
        run.kitty = run.kitty || answer.find(";OK") != std::string::npos;
        break;
      }
      case 2: {  // a printable key, then perhaps the delay
        const char key = static_cast<char>(' ' + arg % 95);
        run.Feed(std::string(1, key));
        run.expected.push_back(dlx::PcKey::Char(static_cast<std::uint8_t>(key)));
        if (arg & 0x80) run.decoder.Timeout(run.keys);
        break;
      }
      case 3:  // Esc alone: the delay passes after it
        run.Feed("\x1B");
        run.decoder.Timeout(run.keys);
        run.expected.push_back(dlx::PcKey::Char(dlx::KeyEsc));
        break;
      case 4:  // a stray byte
        run.Feed(std::string(1, static_cast<char>(arg)));
        run.garbled = true;
        break;
    }
  }
  run.decoder.Flush(run.keys);
  if (run.decoder.Pending()) __builtin_trap();
  if (run.keys.size() > run.bytes.size()) __builtin_trap();
  dlx::TerminalAnswerParser parser;
  std::string notAnAnswer;
  for (const char c : run.decoder.TakeReports()) parser.Add(static_cast<std::uint8_t>(c), notAnAnswer);
  if (run.garbled) return 0;
  if (run.keys != run.expected) __builtin_trap();
  if (!notAnAnswer.empty()) __builtin_trap();
  if (parser.Answers().deviceAttributes != run.deviceAttributes || parser.Answers().kitty != run.kitty)
    __builtin_trap();
  return 0;
}
