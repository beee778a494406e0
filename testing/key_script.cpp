/*
 * Turns a line of blank-separated words into key presses queued on the scripted PC, in the order
 * written. Each word first loses its repeat suffix, then is looked up among the extended keys and
 * then the character keys, and is typed literally when neither map holds it.
 */
#include "testing/key_script.h"

#include <map>
#include <sstream>
#include <string>

#include "platform/pc/pc_keys.h"

namespace dlx::testing_support {

namespace {

// clang-format off
const std::map<std::string, std::uint8_t, std::less<>> kExtendedKeys = {
    {"F1", scan::kF1},     {"F2", scan::kF2},     {"F3", scan::kF3},       {"F4", scan::kF4},
    {"F5", scan::kF5},     {"F6", scan::kF6},     {"F7", scan::kF7},       {"F8", scan::kF8},
    {"F9", scan::kF9},     {"F10", scan::kF10},   {"F11", scan::kF11},     {"F12", scan::kF12},
    {"Up", scan::kUp},     {"Down", scan::kDown}, {"Left", scan::kLeft},   {"Right", scan::kRight},
    {"Home", scan::kHome}, {"End", scan::kEnd},   {"PgUp", scan::kPgUp},   {"PgDn", scan::kPgDn},
    {"Ins", scan::kInsert}, {"Del", scan::kDelete}, {"Shift-Tab", scan::kShiftTab},
};
const std::map<std::string, std::string, std::less<>> kCharacterKeys = {
    {"Enter", "\r"}, {"Esc", std::string(1, static_cast<char>(KeyEsc))}, {"Tab", "\t"}, {"Backspace", "\b"},
};
// clang-format on

}  // namespace

void QueueKeyScript(ScriptedPc& pc, std::string_view script) {
  std::istringstream words{std::string(script)};
  for (std::string word; words >> word;) {
    int times = 1;
    // "Down*21" presses Down 21 times and "Down*0" queues nothing. A word that starts with a star
    // is typed as it stands; after a later star std::stoi needs a number, or it throws.
    if (const std::size_t star = word.find('*'); star != std::string::npos && star > 0) {
      times = std::stoi(word.substr(star + 1));
      word.resize(star);
    }
    for (int i = 0; i < times; ++i) {
      // Names match by exact case, so "f1" is typed as two characters.
      if (const auto key = kExtendedKeys.find(word); key != kExtendedKeys.end()) {
        pc.QueueExtended(key->second);
      } else if (const auto character = kCharacterKeys.find(word); character != kCharacterKeys.end()) {
        pc.QueueKeys(character->second);
      } else {
        pc.QueueKeys(word);
      }
    }
  }
}

}  // namespace dlx::testing_support
