#include "core/materials/material_table.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "core/materials/material_databases.h"
#include "core/system/run_time_error.h"

namespace dlx {

namespace {}  // namespace

bool NameLess(const MaterialName& a, const MaterialName& b) {
  const std::string_view x = a.View();
  const std::string_view y = b.View();
  const std::size_t common = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto cx = static_cast<unsigned char>(x[i]);
    const auto cy = static_cast<unsigned char>(y[i]);
    if (cx != cy) return cx < cy;
  }
  return x.size() < y.size();
}

MaterialTable::MaterialTable(std::string path, File file)
    : path_(std::move(path)),
      file_(std::move(file)),
      records_(std::make_unique<std::array<MaterialRecord, kMaxMaterials>>()) {}

MaterialTable::LoadOutcome MaterialTable::Load() {
  using Refusal = LoadOutcome::Refusal;
  LoadOutcome outcome;
  CheckIo(file_.Size(outcome.sizeBytes), IoDirection::kRead);
  outcome.records = outcome.sizeBytes / kMaterialRecordSize;
  if (outcome.records > kMaxMaterials) {
    outcome.refusal = Refusal::kTooMany;
    return outcome;
  }
  if (outcome.sizeBytes % kMaterialRecordSize != 0) {
    outcome.refusal = Refusal::kPartialRecord;
    return outcome;
  }
  std::vector<std::uint8_t> bytes(outcome.sizeBytes);
  CheckIo(file_.ReadAt(0, bytes), IoDirection::kRead);
  for (std::uint64_t i = 0; i < outcome.records; ++i) {
    // The name's length byte, where every record of a database holds at most 15.
    const int length = bytes[i * kMaterialRecordSize];
    if (length > static_cast<int>(kMaterialNameLength)) {
      outcome.refusal = Refusal::kNameTooLong;
      outcome.badRecord = i + 1;
      outcome.nameLength = length;
      return outcome;
    }
  }
  Fill(bytes);
  if (Sort()) RewriteFile();
  RememberFileState();
  return outcome;
}

bool MaterialTable::Fill(std::span<const std::uint8_t> bytes) {
  const std::size_t records = bytes.size() / kMaterialRecordSize;
  if (records > kMaxMaterials) return false;
  count_ = static_cast<std::uint16_t>(records);
  for (std::size_t i = 0; i < count_; ++i) {
    (*records_)[i] = MaterialRecord::Decode(bytes.subspan(i * kMaterialRecordSize).first<kMaterialRecordSize>());
  }
  cursor_ = 0;
  return true;
}

bool MaterialTable::Sort() {
  if (count_ < 2) return false;
  std::vector<RecordBytes> before(count_);
  for (std::size_t i = 0; i < count_; ++i) before[i] = Record(i).Encode();
  SortRange(1, count_);
  for (std::size_t i = 0; i < count_; ++i) {
    if (Record(i).Encode() != before[i]) return true;
  }
  return false;
}

// Hoare's partition sort with the middle element as pivot, on 1-based positions; its exact
// sequence of exchanges decides where records with equal names end.
void MaterialTable::SortRange(int left, int right) {
  auto& r = *records_;
  const auto at = [&r](int position) -> MaterialRecord& { return r[static_cast<std::size_t>(position - 1)]; };
  int i = left;
  int j = right;
  const MaterialRecord pivot = at((left + right) / 2);
  do {
    while (NameLess(at(i).name, pivot.name)) ++i;
    while (NameLess(pivot.name, at(j).name)) --j;
    if (i <= j) {
      std::swap(at(i), at(j));
      ++i;
      --j;
    }
  } while (i <= j);
  if (left < j) SortRange(left, j);
  if (i < right) SortRange(i, right);
}

bool MaterialTable::NextRecord(MaterialRecord& record) {
  if (cursor_ >= count_) return false;
  record = Record(cursor_++);
  return true;
}

void MaterialTable::PutRecord(std::uint16_t index, const MaterialRecord& record) {
  if (ChangedBehindUs()) {
    const bool overwrite = index < count_;
    TakeRecordsFromDisk();
    index = count_;
    for (std::uint16_t i = 0; overwrite && i < count_; ++i) {
      if (Record(i).name == record.name) {
        index = i;
        break;
      }
    }
    if (index >= kMaxMaterials) throw RunTimeError(RunTimeErrorCode::kSharingViolation);
  }
  (*records_)[index] = record;
  if (index >= count_) ++count_;
  // Guarded, so that a tool reading the file meanwhile gets the old record or the new one.
  CheckIo(file_.WriteAtGuarded(std::uint64_t{index} * kMaterialRecordSize, record.Encode()), IoDirection::kWrite);
  RememberFileState();
}

void MaterialTable::RemoveRecord(std::uint16_t index) {
  if (ChangedBehindUs()) {
    const RecordBytes removed = Record(index).Encode();
    TakeRecordsFromDisk();
    index = count_;
    for (std::uint16_t i = 0; i < count_; ++i) {
      if (Record(i).Encode() == removed) {
        index = i;
        break;
      }
    }
    if (index == count_) return;  // the other program removed it already
  }
  auto& r = *records_;
  std::move(r.begin() + index + 1, r.begin() + count_, r.begin() + index);
  --count_;
  RewriteFile();
  RememberFileState();
}

void MaterialTable::RememberFileState() { CheckIo(file_.Stamp(knownState_), IoDirection::kRead); }

bool MaterialTable::ChangedBehindUs() const {
  FileStamp ours{};
  FileStamp atPath{};
  if (file_.Stamp(ours) != 0) return false;  // the write itself reports the failure
  if (!(ours == knownState_)) return true;
  if (StampOfPath(path_, atPath) != 0) return true;  // removed or renamed away
  return atPath.device != ours.device || atPath.inode != ours.inode;
}

// The records as the file at the path holds them now. A file that another program put in
// place of ours is taken (and locked) instead; a file that was removed gets the table back.
void MaterialTable::TakeRecordsFromDisk() {
  FileStamp ours{};
  FileStamp atPath{};
  CheckIo(file_.Stamp(ours), IoDirection::kRead);
  if (const int rc = StampOfPath(path_, atPath); rc == ENOENT) {
    RewriteFile();
  } else if (rc != 0) {
    ThrowIoError(rc, IoDirection::kOpen);
  } else if (atPath.device != ours.device || atPath.inode != ours.inode) {
    LockedOpen opened = OpenLockedReadWrite(path_, false);
    if (!opened.file) ThrowIoError(opened.error, IoDirection::kOpen);
    file_ = std::move(*opened.file);
  }
  std::uint64_t sizeBytes = 0;
  CheckIo(file_.Size(sizeBytes), IoDirection::kRead);
  std::vector<std::uint8_t> bytes(sizeBytes / kMaterialRecordSize * kMaterialRecordSize);
  CheckIo(file_.ReadAt(0, bytes), IoDirection::kRead);
  // More than the table takes: nothing can be written without losing some of it.
  if (!Fill(bytes)) throw RunTimeError(RunTimeErrorCode::kSharingViolation);
}

// Replaces the file whole instead of cutting it and writing it again, so that a crash, a
// kill or a full disk leaves the old or the new content, never less.
void MaterialTable::RewriteFile() {
  std::vector<std::uint8_t> bytes(std::size_t{count_} * kMaterialRecordSize);
  for (std::size_t i = 0; i < count_; ++i) {
    Record(i).Encode(std::span(bytes).subspan(i * kMaterialRecordSize).first<kMaterialRecordSize>());
  }
  ReplaceResult result = ReplaceFileContents(path_, bytes, LockKind::kExclusive, replaceFaultHook_);
  CheckIo(result.error, IoDirection::kWrite);
  file_ = std::move(*result.file);
}

void MaterialTable::Close() { CheckIo(file_.Close(), IoDirection::kWrite); }

}  // namespace dlx
