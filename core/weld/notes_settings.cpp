/*
 * One table ties each name in the file to a field of the conditions, and both reading and writing
 * walk it, so the two cannot drift apart. Reading starts from the defaults and overwrites a field
 * only when a line passes every check.
 */
#include "core/weld/notes_settings.h"

#include <array>
#include <optional>

#include "core/text/number_text.h"

namespace dlx {

namespace {

struct Setting {
  std::string_view name;
  double PreheatConditions::*value;
};
constexpr std::array<Setting, 3> kSettings = {{
    {"thickness", &PreheatConditions::thicknessMm},
    {"heat-input", &PreheatConditions::heatInputKjPerMm},
    {"hydrogen", &PreheatConditions::hydrogenMlPer100g},
}};

// Stripping "\r" lets lines ending in "\r\n" parse like those ending in "\n".
std::string_view WithoutBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

void ReadLine(std::string_view line, PreheatConditions& conditions) {
  line = WithoutBlanks(line);
  const std::size_t blank = line.find_first_of(" \t");
  // The line is already trimmed, so no blank means a name without a value, or an empty line.
  if (blank == std::string_view::npos) return;
  const std::string_view name = line.substr(0, blank);
  const std::optional<double> value = ParseNumberText(WithoutBlanks(line.substr(blank)));
  if (!value || *value < 0.0) return;
  for (const Setting& s : kSettings) {
    // A repeated name overwrites the earlier value, so the last valid line counts.
    if (s.name == name) conditions.*s.value = *value;
  }
}

}  // namespace

PreheatConditions ParseNotesSettings(std::string_view bytes) {
  PreheatConditions conditions;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    ReadLine(bytes.substr(0, end), conditions);
    // The last line may lack a newline; without this stop, end + 1 would wrap to 0 and the loop
    // would never finish.
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return conditions;
}

std::string FormatNotesSettings(const PreheatConditions& conditions) {
  std::string text;
  for (const Setting& s : kSettings) {
    // Enough digits that a typed value comes back as typed.
    text += std::string(s.name) + " " + FormatFixed(conditions.*s.value, {.decimals = 6}) + "\r\n";
  }
  return text;
}

}  // namespace dlx
