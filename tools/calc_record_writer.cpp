/*
 * Chooses the writer for an output format and the name by which a record shows a member.
 */
#include "tools/calc_record_writer.h"

#include "tools/calc_inputs.h"

namespace dlx {

const std::string& ShownName(const JointLabels& labels, std::size_t m) {
  return IsInlineComposition(labels.given[m]) ? labels.given[m] : labels.names[m];
}

std::unique_ptr<RecordWriter> MakeRecordWriter(const WriterSettings& settings) {
  switch (settings.format) {
    case OutputFormat::kCsv: return MakeCsvWriter(settings.separator, settings.notes);
    case OutputFormat::kJson: return MakeJsonWriter();
    case OutputFormat::kPlain: break;
  }
  // Needs settings.text to be set; the other formats do not read it.
  return MakePlainWriter(*settings.text);
}

}  // namespace dlx
