#pragma once
// Every record dlx_calc writes goes through one writer of the output format: a single joint,
// the lines of a batch, the layers of --layers and the fillers of --rank. A new format is a
// new writer; a new field of a joint is a line in each writer's joint.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/text/lang_text.h"
#include "tools/calc_joint.h"
#include "tools/calc_options.h"

namespace dlx {

// A field a mode puts in front of the joint's own: the rank of a filler, the layer's number.
struct LeadingField {
  std::string_view name;
  // None (CSV's empty field, JSON's null), a count, a computed number, a text in code page 437.
  using Value = std::variant<std::monostate, long, double, std::string>;
  Value value;
};
using LeadingFields = std::vector<LeadingField>;

// What the records of a run are, for the plain text, which lays each out differently.
enum class RecordKind {
  kJoint,   // the result screen's lines
  kLayer,   // one of several layers: the joint's lines under the layer's number
  kRanked,  // a line of the ranking's table
};

struct RecordsHeading {
  RecordKind kind = RecordKind::kJoint;
  std::vector<std::string_view> leading;  // the names of the fields each record leads with
  std::string title;                      // the plain text's line above a ranking, in UTF-8
};

struct JointRecord {
  const CalcResult& result;
  const JointLabels& labels;
  const WeldSetup& setup;
};

// Writers keep no state between records, so that the threads of a batch share one.
class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  // Before the first record: CSV's header, the plain ranking's title and columns.
  virtual void Begin(const RecordsHeading& heading, std::string& out) const = 0;
  virtual void Joint(const RecordsHeading& heading, const LeadingFields& leading, const JointRecord& joint,
                     std::string& out) const = 0;
  // A batch line that could not be computed: its five fields as given, in code page 437, and why.
  virtual void Failure(const std::array<std::string, 5>& given, const std::string& message, std::string& out) const = 0;
};

struct WriterSettings {
  OutputFormat format = OutputFormat::kPlain;
  char separator = ',';            // of CSV; ';' writes numbers with a decimal comma
  const LangText* text = nullptr;  // the plain text's labels
  bool notes = false;              // CSV's columns of the notes after the others
};

std::unique_ptr<RecordWriter> MakeRecordWriter(const WriterSettings& settings);
std::unique_ptr<RecordWriter> MakePlainWriter(const LangText& text);
std::unique_ptr<RecordWriter> MakeCsvWriter(char separator, bool notes = false);
std::unique_ptr<RecordWriter> MakeJsonWriter();

// The name a record shows for member m: a name as its database holds it (s235jr was looked
// up as S235JR), an inline composition as given.
const std::string& ShownName(const JointLabels& labels, std::size_t m);

}  // namespace dlx
