#include "testing/test_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace dlx::testing_support {

namespace {

std::string EnglishPath() {
  const char* source = std::getenv("DLX_SOURCE_DIR");
  return std::string(source != nullptr ? source : DLX_SOURCE_DIR) + "/data/ENGLISH.TXT";
}

std::optional<LangText> ReadEnglish() {
  std::ifstream in(EnglishPath(), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return ParseLangText(bytes);
}

}  // namespace

const LangText& EnglishText() {
  static const std::optional<LangText> english = ReadEnglish();
  static const LangText empty;
  EXPECT_TRUE(english.has_value()) << EnglishPath();
  return english ? *english : empty;
}

LangText WeldTestText() {
  LangText text;
  for (int field = 1; field <= 8; ++field) text.SetSlot(field + 1, "Field" + std::to_string(field));
  for (int zone = 1; zone <= 4; ++zone) text.SetSlot(zone + 9, "Zone" + std::to_string(zone));
  text.SetSlot(78, " + ");
  text.SetSlot(222, " with ");
  text.SetSlot(223, " % ferrite");
  text.SetSlot(226, "no zone");
  text.SetSlot(243, " %");
  text.SetSlot(244, "---");
  return text;
}

}  // namespace dlx::testing_support
