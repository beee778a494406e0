// The records as JSON: one object per record on one line, numbers with the fewest digits
// that read back.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/materials/composition.h"
#include "core/text/cp437.h"
#include "core/weld/diagram_table.h"
#include "tools/calc_notes.h"
#include "tools/calc_numbers.h"
#include "tools/calc_record_writer.h"

namespace dlx {

namespace {

bool IsPlainAscii(std::string_view s) {
  for (const char c : s) {
    // Where char is signed, bytes from 80h up are negative and fail the first test; where it is
    // unsigned, they fail the second. Either way byte 84h is not plain.
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
  }
  return true;
}

// A UTF-8 text as a JSON string, with what JSON must escape escaped.
void AppendJsonUtf8(std::string_view utf8, std::string& out) {
  out += '"';
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      // Bytes from 80h up arrive here because the test above casts to unsigned char, so multi-byte
      // UTF-8 sequences pass through whole.
      out += c;
    }
  }
  out += '"';
}

// A code page 437 text as a JSON string.
void AppendJsonString(std::string_view cp437, std::string& out) {
  if (!IsPlainAscii(cp437)) {
    // A quote or backslash alone also sends a text this way, because only AppendJsonUtf8 escapes.
    AppendJsonUtf8(Cp437ToUtf8(cp437), out);
    return;
  }
  out += '"';  // the usual text: nothing to convert or escape
  out += cp437;
  out += '"';
}

void AppendInteger(int value, std::string& out) {
  char buffer[16];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The longest 32-bit value, -2147483648, has 11 characters and fits; should the conversion fail,
  // nothing is appended.
  out.append(buffer, ec == std::errc() ? end : buffer);
}

// The key is not escaped, so callers must pass plain ASCII without quotes or backslashes.
void AppendKey(std::string_view key, std::string& out) {
  out += '"';
  out += key;
  out += "\":";
}

// A value that is not finite comes out as null inside the pair, so a reader must expect
// [null,null].
void AppendPair(double a, double b, std::string& out) {
  out += '[';
  AppendNumber(a, out);
  out += ',';
  AppendNumber(b, out);
  out += ']';
}

void AppendPoint(const DiagramPoint& p, std::string& out) { AppendPair(p.x, p.y, out); }

void AppendPoints(const JointPoints& j, std::string& out) {
  const std::pair<const char*, const DiagramPoint*> points[] = {
      {"A", &j.A}, {"B", &j.B}, {"P", &j.P}, {"F", &j.F}, {"W", &j.W}};
  out += '{';
  for (const auto& [name, p] : points) {
    // The last character written is the brace only before the first member; later it is the
    // bracket that closes a point. This saves a counter, but works only if nothing is appended
    // between the brace and the loop.
    if (out.back() != '{') out += ',';
    AppendKey(name, out);
    AppendPoint(*p, out);
  }
  out += '}';
}

void AppendAllPoints(const WeldResult& r, std::string& out) {
  out += '{';
  // The objects follow kDiagrams, so a diagram added to that table appears here, among the
  // readings, the equivalents and the notes without a change to this code.
  for (const DiagramFacts& facts : kDiagrams.items) {
    if (out.back() != '{') out += ',';
    AppendKey(facts.key, out);
    AppendPoints(r.Points(facts.kind), out);
  }
  out += '}';
}

void AppendZones(const ZoneSet& zones, std::string& out) {
  out += '[';
  for (std::size_t z = 0; z < zones.size(); ++z) {
    if (!zones[z]) continue;
    if (out.back() != '[') out += ',';
    // Zone numbers start at 1: flags 0 and 2 set give [1,3]. The character arithmetic yields one
    // digit and so holds for at most nine zones.
    out += static_cast<char>('1' + z);
  }
  out += ']';
}

void AppendWeld(const Composition& weld, std::string& out) {
  out += '{';
  // Elements with a content of 0 are written too, so the set of keys is the same for each joint.
  // Names and values are matched by index and must keep the same order.
  for (std::size_t i = 0; i < kElementCount; ++i) {
    if (i > 0) out += ',';
    AppendKey(kElementNames[i], out);
    AppendNumber(weld.values[i].ToDouble(), out);
  }
  out += '}';
}

// Each diagram's reading: the band, its values, and the texts the diagram shows.
void AppendFerrite(const CalcResult& r, std::string& out) {
  for (const DiagramFacts& facts : kDiagrams.items) {
    const FerriteReading& reading = r.evaluation.Ferrite(facts.kind);
    const ReadingTexts& texts = r.texts.readings[facts.kind];
    // The comma comes first because the object already holds fields, so this function cannot start
    // one.
    out += ',';
    AppendKey(facts.readingKey, out);
    out += "{\"band\":";
    AppendInteger(reading.band, out);
    // A value the diagram does not give has no key at all, rather than a null. The numbers depend
    // on what the diagram reads and the texts on what it shows, so one can be present without the
    // other.
    if (facts.readsFn) {
      out += ",\"fn\":";
      AppendNumber(reading.fn, out);
    }
    if (facts.readsPercent) {
      out += ",\"percent\":";
      AppendNumber(reading.percent, out);
    }
    if (Shows(facts, ShownValue::kFn)) {
      out += ",\"fnText\":";
      AppendJsonString(texts.fnText, out);
    }
    if (Shows(facts, ShownValue::kPercent)) {
      out += ",\"percentText\":";
      AppendJsonString(texts.percentText, out);
    }
    out += '}';
  }
}

void AppendPittingAndEquivalents(const WeldResult& r, std::string& out) {
  static constexpr const char* kMemberKeys[] = {"A", "B", "F", "W"};
  out += ",\"pitting\":{";
  for (const Member m : kMembers) {
    // The comma is left out for A only, so kMembers has to begin with A. The keys are indexed by
    // the enum value and must stay in its order.
    if (m != Member::kA) out += ',';
    AppendKey(kMemberKeys[static_cast<std::size_t>(m)], out);
    AppendPair(r.Pitting(m).n16, r.Pitting(m).n27, out);
  }
  out += "},\"equivalents\":{";
  for (const DiagramFacts& facts : kDiagrams.items) {
    if (out.back() != '{') out += ',';
    AppendKey(facts.key, out);
    AppendPoint(r.Equivalents(facts.kind, Member::kWeld), out);
  }
  out += '}';
}

void AppendLeading(const LeadingField& field, std::string& out) {
  AppendKey(field.name, out);
  // Each alternative of the variant needs its own branch: an unmatched type would write nothing
  // after the colon and break the JSON.
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) out += "null";
        if constexpr (std::is_same_v<T, long>) out += std::to_string(v);
        if constexpr (std::is_same_v<T, double>) AppendNumber(v, out);
        if constexpr (std::is_same_v<T, std::string>) AppendJsonString(v, out);
      },
      field.value);
  // The trailing comma relies on AppendJoint coming next, whose first key brings none of its own.
  out += ',';
}

// The joint's keys, after the opening brace and the leading fields; the inputs first: the
// three names (or "composition A" and so on) and the two ratios in per cent.
void AppendJoint(const CalcResult& r, const JointLabels& labels, const WeldSetup& setup, std::string& out) {
  const WeldResult& e = r.evaluation;
  out += "\"A\":";
  AppendJsonString(labels.names[0], out);
  out += ",\"B\":";
  AppendJsonString(labels.names[1], out);
  out += ",\"F\":";
  AppendJsonString(labels.names[2], out);
  out += ",\"shareB\":" + PercentText(setup.shareB) + ",\"dilution\":" + PercentText(setup.dilution);
  out += ",\"phaseField\":";
  AppendInteger(e.phaseField, out);
  out += e.Outside() ? ",\"outside\":true" : ",\"outside\":false";
  // Outside the classic diagram the phase and zone texts, the hexagon flag, the zones and the
  // readings of all diagrams are left out, so a reader should look at "outside" before asking for
  // them.
  if (!e.Outside()) {
    out += ",\"phaseText\":";
    AppendJsonString(r.texts.phaseText, out);
    out += ",\"zoneText\":";
    AppendJsonString(r.texts.zoneText, out);
    out += e.inHexagon ? ",\"inHexagon\":true" : ",\"inHexagon\":false";
    out += ",\"zones\":";
    AppendZones(e.zones, out);
    AppendFerrite(r, out);
  }
  // The weld metal does not depend on the diagram: it is given outside the classic one too.
  out += ",\"weld\":";
  AppendWeld(e.weldComposition, out);
  out += ",\"points\":";
  AppendAllPoints(e, out);
  AppendPittingAndEquivalents(e, out);
}

void AppendPreheat(const Preheat& p, std::string& out) {
  out += "{\"basis\":";
  AppendJsonString(BasisKey(p.basis), out);
  // Other bases give an object with the basis alone. For the ferritic one "outside" is there even
  // when empty, as [].
  if (p.basis == PreheatBasis::kFerritic) {
    out += ",\"temperature\":";
    AppendNumber(p.temperatureC, out);
    out += ",\"outside\":[";
    for (const std::string_view name : OutsideNames(p.outside)) {
      if (out.back() != '[') out += ',';
      AppendJsonString(name, out);
    }
    out += ']';
  }
  out += '}';
}

// ,"notes":{...}: one object, so that a reader of the fields before it reads on as it did.
void AppendNotes(const WeldNotes& n, std::string& out) {
  out += ",\"notes\":{\"standing\":{";
  for (const DiagramFacts& f : kDiagrams.items) {
    if (out.back() != '{') out += ',';
    AppendKey(f.key, out);
    AppendJsonString(StandingKey(n.Standing(f.kind)), out);
  }
  out += "},\"solidification\":";
  if (n.mode == SolidificationMode::kNone) {
    out += "null";
  } else {
    AppendJsonString(SolidificationModeName(n.mode), out);
  }
  out += ",\"martensiteStart\":";
  AppendNumber(n.martensiteStartC, out);
  out += ",\"carbonEquivalents\":{";
  // The keys and the carbon array run in parallel, so both must keep the same order of members.
  for (std::size_t i = 0; i < kCarbonKeys.size(); ++i) {
    if (i > 0) out += ',';
    AppendKey(kCarbonKeys[i], out);
    out += "{\"ceIiw\":";
    AppendNumber(n.carbon[i].ceIiw, out);
    out += ",\"cet\":";
    AppendNumber(n.carbon[i].cet, out);
    out += ",\"pcm\":";
    AppendNumber(n.carbon[i].pcm, out);
    out += '}';
  }
  out += '}';
  // Without preheat values the key is missing, unlike "solidification", which is written as null.
  if (n.preheat) {
    out += ",\"preheat\":{";
    for (std::size_t i = 0; i < kPreheatKeys.size(); ++i) {
      if (i > 0) out += ',';
      AppendKey(kPreheatKeys[i], out);
      AppendPreheat((*n.preheat)[i], out);
    }
    out += '}';
  }
  out += '}';
}

// Writes each record as a complete object on its own line, so the output can be read line by line.
// The class holds no state; Begin adds nothing because every object carries its own keys.
class JsonWriter : public RecordWriter {
 public:
  void Begin(const RecordsHeading&, std::string&) const override {}

  void Joint(const RecordsHeading&, const LeadingFields& leading, const JointRecord& joint,
             std::string& out) const override {
    out += '{';
    for (const LeadingField& field : leading) AppendLeading(field, out);
    AppendJoint(joint.result, joint.labels, joint.setup, out);
    // The notes bring their own leading comma and must come before the closing brace.
    if (joint.result.notes) AppendNotes(*joint.result.notes, out);
    out += "}\n";
  }

  void Failure(const std::array<std::string, 5>&, const std::string& message, std::string& out) const override {
    out += "{\"error\":";
    // The message is already UTF-8 and may hold file names, so it must not go through the code
    // page 437 conversion of AppendJsonString.
    AppendJsonUtf8(message, out);
    out += "}\n";
  }
};

}  // namespace

std::unique_ptr<RecordWriter> MakeJsonWriter() { return std::make_unique<JsonWriter>(); }

}  // namespace dlx
