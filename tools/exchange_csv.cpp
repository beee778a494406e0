/*
 * Writes material records as CSV lines and reads them back, with commas and decimal points or with
 * semicolons and decimal commas. On reading, Next uses the first line to settle the UTF-8 mark,
 * the separator and the header, and later lines rely on that choice. A line that gives no material
 * throws InvalidCsvMaterial with its place. ImportCsvRecords drives the reader and passes each
 * encoded record to the output.
 */
#include "tools/exchange_csv.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "core/materials/composition.h"
#include "core/text/cp437.h"
#include "core/text/number_text.h"
#include "tools/calc_inputs.h"

namespace dlx {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";       // that some spreadsheet programs save
// With ten elements this is 9: the name and eight values. Only trailing fields can be missing, so
// Cu and Spare must stay last in Element.
constexpr std::size_t kLeastFields = 1 + kElementCount - 2;  // Cu and Spare left out

std::string_view Trimmed(std::string_view s) {
  // An all-blank field has to return early, as substr would throw for a start of npos.
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") + 1 - first);
}

// Also true for no fields at all, which is why Next tests for an empty vector first.
bool IsBlank(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return Trimmed(f).empty(); });
}

// The name as code page 437 shows it. Its byte 00h shows as the blank that 20h is, so it goes
// out as itself: each byte comes back as it was.
std::string NameText(std::string_view name) {
  std::string text;
  for (const char c : name) text += c == '\0' ? std::string(1, '\0') : Cp437ToUtf8(std::string_view(&c, 1));
  return text;
}

}  // namespace

std::string ExchangeCsvHeader(char separator) {
  std::string line = "name";
  for (const std::string_view element : kElementNames) {
    line += separator;
    line += element;
  }
  return line + '\n';
}

void AppendExchangeCsvRecord(std::string& out, const MaterialRecord& record, char separator) {
  AppendCsvField(NameText(record.name.View()), out, separator);
  for (std::size_t i = 0; i < kElementCount; ++i) {
    out += separator;
    // Marks where the number begins, so that the decimal comma replaces points in this value only
    // and not in the name: 0.08 becomes 0,08.
    const std::size_t start = out.size();
    AppendReal48Text(record.composition.Get(static_cast<Element>(i)), out);
    if (separator == ';') std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '.', ',');
  }
  out += '\n';
}

// Without a given separator the reader starts with commas, and Next may switch it to semicolons.
ExchangeCsvReader::ExchangeCsvReader(std::FILE* in, std::optional<char> separator)
    : reader_(in, separator.value_or(',')), separator_(separator) {}

// A field of the header: text, where a line of a material has a number or a blank.
bool ExchangeCsvReader::IsName(const std::string& field) const {
  std::string text(Trimmed(field));
  // Without this, "1,5" would not parse, and a first line holding a material would be skipped as a
  // header.
  if (reader_.Separator() == ';') std::replace(text.begin(), text.end(), ',', '.');
  return !text.empty() && !ParseNumberText(text);
}

std::string ExchangeCsvReader::Where(const std::string& name) const {
  return "line " + std::to_string(reader_.FirstLine()) + ", material \"" + name + "\": ";
}

// A blank field is 0. In a semicolon file "1,5" and "1.5" both read as 1.5; in a comma file a
// quoted "1,5" is not converted. The message quotes the field as it stood, before trimming.
double ExchangeCsvReader::Value(const std::string& field, const std::string& name) const {
  std::string text(Trimmed(field));
  if (text.empty()) return 0.0;
  if (reader_.Separator() == ';') std::replace(text.begin(), text.end(), ',', '.');
  double value = 0.0;
  if (!ReadNumberText(text, value)) throw InvalidCsvMaterial(Where(name) + "\"" + field + "\" is not a number");
  return value;
}

std::optional<MaterialRecord> ExchangeCsvReader::Next() {
  std::string text;
  std::vector<std::string> fields;
  while (reader_.Next(text, fields)) {
    if (first_) {
      // The mark goes before the fields are used, and the line is split again: otherwise the mark
      // would belong to the first field, and a quote behind it would not open that field.
      if (text.starts_with(kUtf8Mark)) {
        text.erase(0, kUtf8Mark.size());
        fields = SplitCsvRecord(text, reader_.Separator()).value_or(std::vector<std::string>{});
      }
      if (!separator_ && !reader_.TooLong() && HasSeparator(text, ';')) {
        reader_.SetSeparator(';');
        fields = SplitCsvRecord(text, ';').value_or(std::vector<std::string>{});
      }
    }
    // The second field decides, because the first is text in a header and in a material alike.
    const bool header = first_ && fields.size() > 1 && IsName(fields[1]);
    first_ = false;
    // Empty `fields` means that the record could not be split, so it must reach the errors below
    // and not pass as a blank line.
    if (header || (!fields.empty() && IsBlank(fields))) continue;
    if (reader_.TooLong()) {
      throw InvalidCsvMaterial(Where("") + "longer than " + std::to_string(kCsvRecordLimit) + " bytes");
    }
    if (fields.empty()) throw InvalidCsvMaterial(Where("") + "a quoted field is not closed before the end of the file");
    MaterialRecord record;
    record.name.Assign(ArgumentToCp437(fields[0]));
    const std::string name = record.name.Str();
    // Accepts 9 to 11 fields, the name included.
    if (fields.size() < kLeastFields || fields.size() > 1 + kElementCount) {
      throw InvalidCsvMaterial(Where(name) + std::to_string(fields.size()) + " fields, not the name and " +
                               std::to_string(kLeastFields - 1) + " to " + std::to_string(kElementCount) + " values");
    }
    // Field 0 is the name, so field 1 is element 0.
    for (std::size_t i = 1; i < fields.size(); ++i) {
      record.composition.Set(static_cast<Element>(i - 1), Value(fields[i], name));
    }
    return record;
  }
  return std::nullopt;
}

void ImportCsvRecords(const File& csv, FileWriter& out, std::optional<char> separator) {
  // fclose closes the duplicate and leaves the descriptor of `csv` open. Both share one file
  // position, so reading starts where `csv` stands and moves it.
  const int fd = ::dup(csv.Descriptor());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(fd >= 0 ? ::fdopen(fd, "rb") : nullptr, &std::fclose);
  if (!in) {
    // Saved first, as close may overwrite errno.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    ThrowIoError(error, IoDirection::kRead);
  }
  ExchangeCsvReader reader(in.get(), separator);
  try {
    while (const std::optional<MaterialRecord> record = reader.Next()) out.Write(record->Encode());
  } catch (const RunTimeError&) {
    out.Flush();  // the records read before the bad line stay in the database
    throw;
  }
  out.Flush();
  // A read error can look like the end of the file to the reader, so the stream is asked
  // afterwards; the records already read have been flushed by then.
  if (std::ferror(in.get()) != 0) ThrowIoError(EIO, IoDirection::kRead);
}

}  // namespace dlx
