#pragma once
// One joint evaluated for dlx_calc: the evaluation the result screen shows and its texts.

#include <array>
#include <optional>
#include <string>

#include "core/text/lang_text.h"
#include "core/weld/evaluate_joint.h"
#include "core/weld/result_texts.h"
#include "core/weld/weld_notes.h"
#include "core/weld/weld_result.h"
#include "core/weld/weld_setup.h"
#include "tools/calc_options.h"

namespace dlx {

// The member arguments as given (names or inline compositions) and the names the
// evaluation used for them.
struct JointLabels {
  std::array<std::string, 3> given;
  std::array<std::string, 3> names;
};

struct CalcResult {
  WeldResult evaluation;
  ResultTexts texts;
  std::optional<WeldNotes> notes;  // when asked for; the writers add them then
  std::optional<PreheatConditions> preheat;
};

// `contents` are those of the setup's three compositions. The weld metal is mixed also outside
// the classic diagram: its analysis, equivalents and pitting indices do not depend on it.
void ComputeJoint(const WeldSetup& setup, const JointContents& contents, const LangText& text, CalcResult& out,
                  const std::optional<NotesRequest>& notes = std::nullopt);
// The notes of an evaluation, as ComputeJoint adds them.
void AddNotes(const std::optional<NotesRequest>& notes, CalcResult& out);

}  // namespace dlx
