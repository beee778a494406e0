#include "tools/calc_joint.h"

namespace dlx {

void ComputeJoint(const WeldSetup& setup, const JointContents& contents, const LangText& text, CalcResult& out,
                  const std::optional<NotesRequest>& notes) {
  out.evaluation = EvaluateJoint(setup, contents);
  if (out.evaluation.Outside()) AddWeldMetal(setup, contents, out.evaluation);
  out.texts = ResultTextsOf(out.evaluation, text);
  AddNotes(notes, out);
}

void AddNotes(const std::optional<NotesRequest>& notes, CalcResult& out) {
  out.notes.reset();
  out.preheat.reset();
  if (!notes) return;
  out.notes = NotesOf(out.evaluation, notes->preheat);
  out.preheat = notes->preheat;
}

}  // namespace dlx
