// The records as CSV: a header, then one line per record, a failed batch line included.
#include <algorithm>

#include "core/text/cp437.h"
#include "core/weld/diagram_table.h"
#include "tools/calc_csv.h"
#include "tools/calc_inputs.h"
#include "tools/calc_notes.h"
#include "tools/calc_numbers.h"
#include "tools/calc_record_writer.h"

namespace dlx {

namespace {

// Each diagram's reading: the band, its values, and the texts the diagram shows.
std::vector<std::string> ReadingColumns() {
  std::vector<std::string> columns;
  for (const DiagramFacts& f : kDiagrams.items) {
    const std::string key(f.readingKey);
    columns.push_back(key + "Band");
    if (f.readsFn) columns.push_back(key + "Fn");
    if (f.readsPercent) columns.push_back(key + "Percent");
    if (Shows(f, ShownValue::kFn)) columns.push_back(key + "FnText");
    if (Shows(f, ShownValue::kPercent)) columns.push_back(key + "PercentText");
  }
  return columns;
}

// The columns of a joint, after the fields a mode puts in front.
const std::vector<std::string>& JointColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> c = {"A",       "B",         "F",        "shareB",    "dilution", "phaseField",
                                  "outside", "phaseText", "zoneText", "inHexagon", "zones"};
    for (std::string& reading : ReadingColumns()) c.push_back(std::move(reading));
    for (const std::string_view element : kElementNames) c.emplace_back(element);
    for (const DiagramFacts& f : kDiagrams.items) {
      c.push_back(std::string(f.key) + "CrEq");
      c.push_back(std::string(f.key) + "NiEq");
    }
    for (const char* pitting : {"weldPren16N", "weldPren27N", "error"}) c.emplace_back(pitting);
    return c;
  }();
  return columns;
}

// One CSV line being written: fields after the first get the separator in front.
class CsvLine {
 public:
  CsvLine(char separator, std::string& out) : separator_(separator), out_(out) {}
  ~CsvLine() { out_ += '\n'; }
  CsvLine(const CsvLine&) = delete;
  CsvLine& operator=(const CsvLine&) = delete;

  void Utf8(std::string_view text) {
    Next();
    AppendCsvField(text, out_, separator_);
  }
  void Text(std::string_view cp437) { Utf8(Cp437ToUtf8(cp437)); }
  void Raw(std::string_view text) {
    Next();
    out_ += text;
  }
  void Empty(std::size_t fields) {
    for (std::size_t i = 0; i < fields; ++i) Raw({});
  }
  void Integer(long value) { Raw(std::to_string(value)); }
  void Bool(bool value) { Raw(value ? "true" : "false"); }
  // A number; with semicolons between the fields, its decimal mark is a comma.
  void Number(std::string text) {
    if (separator_ == ';') std::replace(text.begin(), text.end(), '.', ',');
    Raw(text);
  }
  void Computed(double value) {
    std::string text;
    AppendNumber(value, text);
    Number(std::move(text));
  }
  void Leading(const LeadingField& field) {
    std::visit(
        [this](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>) Raw({});
          if constexpr (std::is_same_v<T, long>) Integer(v);
          if constexpr (std::is_same_v<T, double>) Computed(v);
          if constexpr (std::is_same_v<T, std::string>) Text(v);
        },
        field.value);
  }

 private:
  void Next() {
    if (!first_) out_ += separator_;
    first_ = false;
  }

  char separator_;
  std::string& out_;
  bool first_ = true;
};

void AppendReadings(const CalcResult& r, CsvLine& line) {
  for (const DiagramFacts& f : kDiagrams.items) {
    const FerriteReading& reading = r.evaluation.Ferrite(f.kind);
    const ReadingTexts& texts = r.texts.readings[f.kind];
    line.Integer(reading.band);
    if (f.readsFn) line.Computed(reading.fn);
    if (f.readsPercent) line.Computed(reading.percent);
    if (Shows(f, ShownValue::kFn)) line.Text(texts.fnText);
    if (Shows(f, ShownValue::kPercent)) line.Text(texts.percentText);
  }
}

std::string ZonesText(const ZoneSet& zones) {
  std::string text;
  for (std::size_t z = 0; z < zones.size(); ++z) {
    if (!zones[z]) continue;
    if (!text.empty()) text += ' ';
    text += static_cast<char>('1' + z);
  }
  return text;
}

void AppendJoint(const JointRecord& j, CsvLine& line) {
  for (std::size_t m = 0; m < 3; ++m) line.Text(ShownName(j.labels, m));
  line.Number(PercentText(j.setup.shareB));
  line.Number(PercentText(j.setup.dilution));
  const WeldResult& e = j.result.evaluation;
  line.Integer(e.phaseField);
  line.Bool(e.Outside());
  // Outside the classic diagram no diagram is read, as on the result screen; the weld metal
  // does not depend on it.
  static const std::size_t kReadingColumns = ReadingColumns().size();
  if (e.Outside()) {
    line.Empty(4 + kReadingColumns);  // the phase and zone texts, the hexagon, the zones
  } else {
    const ResultTexts& t = j.result.texts;
    line.Text(t.phaseText);
    line.Text(t.zoneText);
    line.Bool(e.inHexagon);
    line.Raw(ZonesText(e.zones));
    AppendReadings(j.result, line);
  }
  for (const Real48& v : e.weldComposition.values) line.Computed(v.ToDouble());
  for (const DiagramFacts& f : kDiagrams.items) {
    const DiagramPoint p = e.Equivalents(f.kind, Member::kWeld);
    line.Computed(p.x);
    line.Computed(p.y);
  }
  line.Computed(e.Pitting(Member::kWeld).n16);
  line.Computed(e.Pitting(Member::kWeld).n27);
  line.Raw({});  // no error
}

// With notes, their columns after the others: a joint without them leaves them empty.
void AppendNotes(const CalcResult& r, CsvLine& line) {
  if (!r.notes) {
    line.Empty(NotesCsvColumns().size());
    return;
  }
  for (const NoteValue& value : NotesCsvValues(*r.notes)) {
    std::visit(
        [&line](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>) line.Raw({});
          if constexpr (std::is_same_v<T, double>) line.Computed(v);
          if constexpr (std::is_same_v<T, std::string>) line.Utf8(v);
        },
        value);
  }
}

class CsvWriter : public RecordWriter {
 public:
  CsvWriter(char separator, bool notes) : separator_(separator), notes_(notes) {}

  void Begin(const RecordsHeading& heading, std::string& out) const override {
    CsvLine line(separator_, out);
    for (const std::string_view name : heading.leading) line.Utf8(name);
    for (const std::string& name : JointColumns()) line.Utf8(name);
    if (notes_) {
      for (const std::string& name : NotesCsvColumns()) line.Utf8(name);
    }
  }

  void Joint(const RecordsHeading&, const LeadingFields& leading, const JointRecord& joint,
             std::string& out) const override {
    CsvLine line(separator_, out);
    for (const LeadingField& field : leading) line.Leading(field);
    AppendJoint(joint, line);
    if (notes_) AppendNotes(joint.result, line);
  }

  void Failure(const std::array<std::string, 5>& given, const std::string& message, std::string& out) const override {
    CsvLine line(separator_, out);
    for (const std::string& field : given) line.Text(field);
    line.Empty(JointColumns().size() - given.size() - 1);
    line.Utf8(message);
    if (notes_) line.Empty(NotesCsvColumns().size());
  }

 private:
  char separator_;
  bool notes_;
};

}  // namespace

std::unique_ptr<RecordWriter> MakeCsvWriter(char separator, bool notes) {
  return std::make_unique<CsvWriter>(separator, notes);
}

}  // namespace dlx
