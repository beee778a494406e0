/*
 * The tests pin the exact text written and show that unreadable lines leave the defaults in place.
 */
#include "core/weld/notes_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dlx {
namespace {

TEST(NotesSettings, WrittenAndReadBack) {
  // Zero hydrogen is a valid value and must come back as 0, not as the default.
  const PreheatConditions c{.thicknessMm = 35.5, .heatInputKjPerMm = 1.25, .hydrogenMlPer100g = 0.0};
  const std::string text = FormatNotesSettings(c);
  EXPECT_EQ(text, "thickness 35.500000\r\nheat-input 1.250000\r\nhydrogen 0.000000\r\n");
  EXPECT_EQ(ParseNotesSettings(text), c);
}

TEST(NotesSettings, WhatCannotBeReadKeepsItsDefault) {
  const PreheatConditions defaults;
  struct Case {
    std::string text;
    PreheatConditions expected;
  };
  // Names are matched with their case, and "thickness=40" has no blank to split at, so both lines
  // are ignored. The second case also ends without a newline.
  const std::vector<Case> cases = {
      {"", defaults},
      {"hydrogen 8\nthickness 40", {40.0, defaults.heatInputKjPerMm, 8.0}},
      {"  heat-input\t2.5  \r\n", {defaults.thicknessMm, 2.5, defaults.hydrogenMlPer100g}},
      {"thickness -3\nhydrogen x\nheat-input\nwidth 4\nthickness", defaults},
      {"Thickness 40\nthickness=40", defaults},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNotesSettings(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace dlx
