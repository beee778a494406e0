/*
 * Checks the notes through the CSV, JSON and plain writers, from the computation of one dissimilar
 * joint to the bytes written. The fixture holds the joint, and Write computes it afresh for each
 * call, so two outputs in a test differ just by the writer and the notes asked for. The tests fix
 * where the notes stand in a record, that the rest of it is unchanged, and what is left out
 * without preheat conditions.
 */
#include "tools/calc_notes.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/test_compositions.h"
#include "testing/test_texts.h"
#include "tools/calc_csv.h"
#include "tools/calc_record_writer.h"

namespace dlx {
namespace {

using testing_support::Analysis;
using testing_support::EnglishText;

// Stainless steel to unalloyed steel with a 23 12 filler: the notes screen's joint.
class CalcNotes : public testing::Test {
 protected:
  CalcNotes() {
    setup_.baseA = {"1.4301", Analysis(0.04, 0.5, 1.4, 18.2, 8.6, 0, 0, 500, 0.3)};
    setup_.baseB = {"S235JR", Analysis(0.17, 0.2, 1.2, 0.1, 0.1, 0, 0, 80, 0.2)};
    setup_.filler = {"1.4332", Analysis(0.02, 0.8, 1.5, 23.5, 12.5, 0.1, 0, 700, 0.1)};
  }
  // An empty `notes` asks for none, NotesRequest{} for notes without preheat, and one holding
  // PreheatConditions{} for preheat under the default conditions.
  std::string Write(const RecordWriter& writer, const std::optional<NotesRequest>& notes) {
    CalcResult r;
    ComputeJoint(setup_, ContentsOf(setup_), EnglishText(), r, notes);
    std::string out;
    const RecordsHeading heading;
    writer.Begin(heading, out);
    writer.Joint(heading, {}, {r, labels_, setup_}, out);
    return out;
  }
  const JointLabels labels_{{"1.4301", "S235JR", "1.4332"}, {"1.4301", "S235JR", "1.4332"}};
  WeldSetup setup_;
};

// A newline ends a line rather than separating two, so the last one adds no empty line to the
// count.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

TEST_F(CalcNotes, WithoutNotesEveryWriterWritesWhatItDid) {
  const NotesRequest asked{PreheatConditions{}};
  const std::string csv = Write(*MakeCsvWriter(','), std::nullopt);
  const std::string json = Write(*MakeJsonWriter(), std::nullopt);
  const std::string plain = Write(*MakePlainWriter(EnglishText()), std::nullopt);
  EXPECT_EQ(json.find("notes"), std::string::npos);
  EXPECT_EQ(plain.find("Notes on the joint"), std::string::npos);
  // Without notes the header still ends in the error column, the 6 characters of ",error".
  EXPECT_EQ(Lines(csv)[0].substr(Lines(csv)[0].size() - 6), ",error");
  // With notes, the old text comes first, unchanged.
  EXPECT_EQ(Write(*MakePlainWriter(EnglishText()), asked).substr(0, plain.size()), plain);
  // The JSON record ends in a brace and a newline; these 2 characters are left out because the
  // notes go in before that brace.
  EXPECT_EQ(Write(*MakeJsonWriter(), asked).substr(0, json.size() - 2), json.substr(0, json.size() - 2));
}

TEST_F(CalcNotes, JsonCarriesTheNotesAsOneObjectAtTheEnd) {
  const std::string json = Write(*MakeJsonWriter(), NotesRequest{PreheatConditions{}});
  const std::size_t at =
      json.find(",\"notes\":{\"standing\":{\"classic\":\"inside\",\"deLong\":\"inside\",\"wrc\":\"inside\"}");
  ASSERT_NE(at, std::string::npos) << json;
  EXPECT_NE(json.find("\"solidification\":\"FA\"", at), std::string::npos) << json;
  EXPECT_NE(
      json.find("\"preheat\":{\"A\":{\"basis\":\"austenitic\"},\"B\":{\"basis\":\"ferritic\",\"temperature\":62.", at),
      std::string::npos)
      << json;
  // The 17 characters are B's empty list, the four braces that close B, preheat, notes and the
  // record, and the newline.
  EXPECT_EQ(json.substr(json.size() - 17), "\"outside\":[]}}}}\n") << json;
  EXPECT_EQ(Write(*MakeJsonWriter(), NotesRequest{}).find("\"preheat\""), std::string::npos);
}

TEST_F(CalcNotes, CsvColumnsFollowTheOthersInEveryRowTheHeaderNames) {
  const std::unique_ptr<RecordWriter> writer = MakeCsvWriter(',', true);
  const std::vector<std::string> withPreheat = Lines(Write(*writer, NotesRequest{PreheatConditions{}}));
  const std::vector<std::string> without = Lines(Write(*writer, NotesRequest{}));
  // A failed joint has no notes to write, yet its row must be as wide as the header.
  std::string failed;
  writer->Failure({"X", "Y", "Z", "", ""}, "not found", failed);
  ASSERT_EQ(withPreheat.size(), 2u);
  const std::vector<std::string> header = *SplitCsvRecord(withPreheat[0]);
  EXPECT_NE(withPreheat[0].find(",error,classicStanding,deLongStanding,wrcStanding,solidification,martensiteStart,"),
            std::string::npos);
  for (const std::string& line : {withPreheat[1], without[1], Lines(failed)[0]}) {
    EXPECT_EQ(SplitCsvRecord(line)->size(), header.size()) << line;
  }
  const std::vector<std::string> fields = *SplitCsvRecord(withPreheat[1]);
  // The last six columns are temperature, basis and outside for A, then for B, so size - 6 is A's
  // temperature and size - 3 is B's.
  EXPECT_EQ(fields[header.size() - 6], "");  // no figure for A
  EXPECT_EQ(fields[header.size() - 5], "austenitic");
  EXPECT_EQ(fields[header.size() - 3].substr(0, 3), "62.");
  EXPECT_EQ(fields[header.size() - 2], "ferritic");
  // Six commas at the end mean six empty fields: the preheat columns stay when no conditions were
  // given.
  EXPECT_EQ(without[1].substr(without[1].size() - 6), ",,,,,,");
  // Semicolons between the fields give the numbers a decimal comma, the notes' too.
  const std::vector<std::string> semicolons = Lines(Write(*MakeCsvWriter(';', true), NotesRequest{}));
  EXPECT_NE(semicolons[1].find(";inside;FA;-355,7"), std::string::npos) << semicolons[1];
}

TEST_F(CalcNotes, PlainTextAddsTheNotesScreensLines) {
  const std::string plain = Write(*MakePlainWriter(EnglishText()), NotesRequest{PreheatConditions{}});
  EXPECT_NE(plain.find("\n\nNotes on the joint\nWhere the weld point stands:\n  Schaeffler  inside the diagram\n"),
            std::string::npos)
      << plain;
  // The 20.0 mm comes from the default PreheatConditions, as the test sets no thickness.
  EXPECT_NE(plain.find("  Plate thickness d 20.0 mm\n"), std::string::npos);
  EXPECT_NE(plain.find("  S235JR             62 \u00B0C\n"), std::string::npos) << plain;
}

}  // namespace
}  // namespace dlx
