#pragma once
// Language texts for tests: the English text the program ships with, and a made-up one with
// recognisable words in the slots the weld computation reads. Header only: every test that
// uses them links the language text already.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/text/lang_text.h"
#include "core/text/text_slots.h"
#include "testing/source_tree.h"

namespace dlx::testing_support {

namespace detail {

inline std::string EnglishPath() { return ShippedData("ENGLISH.TXT").string(); }

inline std::optional<LangText> ReadEnglish() {
  std::ifstream in(EnglishPath(), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return ParseLangText(bytes);
}

}  // namespace detail

// data/ENGLISH.TXT, read once; a test that asks for it fails when it does not parse.
inline const LangText& EnglishText() {
  static const std::optional<LangText> english = detail::ReadEnglish();
  static const LangText empty;
  EXPECT_TRUE(english.has_value()) << detail::EnglishPath();
  return english ? *english : empty;
}

inline LangText WeldTestText() {
  LangText text;
  for (int field = 1; field <= 8; ++field) {
    text.SetSlot(text_slot::PhaseFieldName(field), "Field" + std::to_string(field));
  }
  for (int zone = 1; zone <= 4; ++zone) text.SetSlot(text_slot::ZoneName(zone), "Zone" + std::to_string(zone));
  text.SetSlot(text_slot::kZoneSeparator, " + ");
  text.SetSlot(text_slot::kFerriteBefore, " with ");
  text.SetSlot(text_slot::kFerriteAfter, " % ferrite");
  text.SetSlot(text_slot::kNoZone, "no zone");
  text.SetSlot(text_slot::kPercentSign, " %");
  text.SetSlot(text_slot::kNoValue, "---");
  return text;
}

}  // namespace dlx::testing_support
