/*
 * Exercises replacing, locking, guarded reading and stale-temporary removal on real files in a
 * scratch folder. Tests set up the fixture's path, act on it through the file functions, and check
 * returned errno values or read the path back through a fresh stream, so that a write to a file no
 * longer at the path shows up. Other programs are played inside this one process by opening the
 * same path again, which works because each open takes its locks as a separate owner. Hooks passed
 * to the locking and replacing calls put a rival's action at an exact step instead of relying on
 * timing.
 */
#include "core/system/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include "core/system/run_time_error.h"
#include "testing/scratch_folder.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;

class FileTest : public testing::Test {
 protected:
  // Only names the file; a test creates it when its case needs one.
  void SetUp() override { path_ = (folder_ / "DATA").string(); }
  // Opens the path anew on each call, so it follows renames and links. A missing file reads as an
  // empty string.
  std::string Content() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Must stay declared before folder_, which is initialised from it.
  testing_support::ScratchFolder scratch_{"dlx_file"};
  const fs::path folder_ = scratch_.Path();
  std::string path_;
};

// A view, not a copy: the text has to outlive the bytes taken from it.
std::span<const std::uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST_F(FileTest, ReplacementKeepsPermissionsAndHoldsTheLock) {
  std::ofstream(path_) << "old";
  ::chmod(path_.c_str(), 0640);
  ReplaceResult r = ReplaceFileContents(path_, AsBytes("new content"), LockKind::kExclusive);
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(Content(), "new content");
  // Mode 0640 has to carry over from the old file to the one that takes its place.
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A second open competes with r.file for the lock, so even a shared request is turned away at
  // once.
  std::optional<File> other = File::Open(path_, OpenMode::kRead);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Lock(LockKind::kShared), EWOULDBLOCK);
  // The returned file is the new one: writes through it land in the file at the path.
  ASSERT_EQ(r.file->WriteAt(0, AsBytes("N")), 0);
  EXPECT_EQ(Content(), "New content");
}

// A replacement written in pieces leaves the old file whole until it is renamed, and nothing
// of itself when it is dropped.
TEST_F(FileTest, AReplacementInPiecesTakesEffectOnlyWhenRenamed) {
  std::ofstream(path_) << "old";
  // Counts the folder's entries: 2 while the file and its temporary both exist, 1 once the
  // temporary is renamed or dropped.
  const auto files = [this] { return std::distance(fs::directory_iterator(folder_), fs::directory_iterator()); };
  {
    // Leaves the block without Rename, so its destructor has to take the temporary away.
    FileReplacement dropped;
    ASSERT_EQ(dropped.Begin(path_, LockKind::kExclusive), 0);
    ASSERT_EQ(dropped.Output().Write(AsBytes("half")), 0);
    EXPECT_EQ(files(), 2);
  }
  EXPECT_EQ(Content(), "old");
  EXPECT_EQ(files(), 1);
  FileReplacement kept;
  ASSERT_EQ(kept.Begin(path_, LockKind::kExclusive), 0);
  ASSERT_EQ(kept.Output().Write(AsBytes("new")), 0);
  ASSERT_EQ(kept.Output().Write(AsBytes("er")), 0);
  EXPECT_EQ(Content(), "old");
  ASSERT_EQ(kept.Rename(), 0);
  EXPECT_EQ(Content(), "newer");
  EXPECT_EQ(files(), 1);
  // Held by name to the end of the test: the exclusive lock asked for in Begin must outlast both
  // the rename and the hand-over.
  const File held = kept.TakeFile();
  std::optional<File> other = File::Open(path_, OpenMode::kRead);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Lock(LockKind::kShared), EWOULDBLOCK);
}

TEST_F(FileTest, ReplacementThroughALinkReplacesTheFileItNames) {
  const std::string real = (folder_ / "REAL").string();
  std::ofstream(real) << "old";
  fs::create_symlink(real, path_);
  ASSERT_EQ(ReplaceFileContents(path_, AsBytes("new"), std::nullopt).error, 0);
  // Still a link, so the rename landed on REAL and not on the link's own name.
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(Content(), "new");
}

TEST_F(FileTest, SharedLocksCoexistAndExcludeAnExclusiveOne) {
  std::ofstream(path_) << "x";
  std::optional<File> a = File::Open(path_, OpenMode::kRead);
  std::optional<File> b = File::Open(path_, OpenMode::kRead);
  std::optional<File> c = File::Open(path_, OpenMode::kReadWrite);
  EXPECT_EQ(a->Lock(LockKind::kShared), 0);
  EXPECT_EQ(b->Lock(LockKind::kShared), 0);
  EXPECT_EQ(c->Lock(LockKind::kExclusive), EWOULDBLOCK);
  // Closing a file gives up its lock; the exclusive request succeeds only after both readers are
  // gone.
  a->Close();
  b->Close();
  EXPECT_EQ(c->Lock(LockKind::kExclusive), 0);
}

// The three ways of holding a database: the program (exclusive lock, whole records written
// in place), an import (exclusive lock and the guard of the whole content) and a reader.
enum class Holder { kNone, kWriter, kRefiller, kReader };

// Keeps the file, and with it the locks, for as long as the value lives. Empty for kNone or when
// opening failed.
struct Held {
  std::optional<File> file;
};

// A refiller is a writer that also guards the whole content, so it goes through the same exclusive
// lock first.
Held Hold(Holder holder, const std::string& path) {
  Held held;
  if (holder == Holder::kReader) {
    held.file = OpenForReading(path).file;
    return held;
  }
  if (holder == Holder::kNone) return held;
  held.file = OpenLocked(path, OpenMode::kReadWrite, LockKind::kExclusive).file;
  if (holder == Holder::kRefiller && held.file) {
    EXPECT_EQ(held.file->GuardWholeContent(), 0);
  }
  return held;
}

TEST_F(FileTest, ReadersShareAFileWithItsWriterButNotWithARefillWritersStayApart) {
  std::ofstream(path_) << "records";
  struct Case {
    Holder first;
    Holder second;
    int secondError;  // of taking the file the second way while the first holds it
  };
  // The order within a pair matters: a refill may begin while a reader has the file open, but a
  // reader arriving during a refill is refused.
  const Case cases[] = {
      {Holder::kWriter, Holder::kReader, 0},
      {Holder::kReader, Holder::kWriter, 0},
      {Holder::kReader, Holder::kReader, 0},
      {Holder::kReader, Holder::kRefiller, 0},
      {Holder::kWriter, Holder::kWriter, EWOULDBLOCK},
      {Holder::kWriter, Holder::kRefiller, EWOULDBLOCK},
      {Holder::kRefiller, Holder::kWriter, EWOULDBLOCK},
      {Holder::kRefiller, Holder::kReader, EWOULDBLOCK},
  };
  for (const Case& c : cases) {
    // Tens digit for the first holder, units for the second: a reader followed by a refiller is
    // traced as 32.
    SCOPED_TRACE(static_cast<int>(c.first) * 10 + static_cast<int>(c.second));
    Held first = Hold(c.first, path_);
    ASSERT_TRUE(first.file);
    int error = 0;
    if (c.second == Holder::kReader) {
      error = OpenForReading(path_).error;
    } else {
      // Done step by step because Hold keeps no error. A refiller can be refused at either step:
      // by the lock, or by the guard once it has the lock.
      LockedFile second = OpenLocked(path_, OpenMode::kReadWrite, LockKind::kExclusive);
      error = second.error;
      if (second.file && c.second == Holder::kRefiller) error = second.file->GuardWholeContent();
    }
    EXPECT_EQ(error, c.secondError);
  }
  // A reader that opened the file before the refill began reads nothing of it.
  LockedFile reader = OpenForReading(path_);
  Held refill = Hold(Holder::kRefiller, path_);
  std::array<std::uint8_t, 7> bytes{};
  // The refusal comes with the read itself, since the open succeeded before the guard was set.
  EXPECT_EQ(reader.file->ReadAtGuarded(0, bytes), EWOULDBLOCK);
}

TEST_F(FileTest, AReaderSeesARecordWrittenInPlaceWholeOldOrWholeNew) {
  // 200 records of 76 bytes make 15200 bytes. With pages of 4096 bytes, record 53 covers bytes
  // 4028 to 4103 and so lies on two pages.
  constexpr std::size_t kRecord = 76;
  constexpr std::size_t kRecords = 200;  // records cross the page boundaries
  std::ofstream(path_) << std::string(kRecord * kRecords, 'a');
  LockedFile writer = OpenLocked(path_, OpenMode::kReadWrite, LockKind::kExclusive);
  LockedFile reader = OpenForReading(path_);
  ASSERT_TRUE(writer.file && reader.file);
  std::atomic<bool> stop = false;
  std::thread writing([&] {
    for (std::size_t round = 0; !stop; ++round) {
      // One letter fills the whole record, so a torn read shows as two different letters within 76
      // bytes.
      const std::string record(kRecord, static_cast<char>('a' + round % 26));
      for (std::size_t r = 0; r < kRecords; ++r) {
        // Each record is guarded on its own, so one read of the file may mix records of different
        // rounds, though no record may be mixed in itself.
        ASSERT_EQ(writer.file->WriteAtGuarded(r * kRecord, AsBytes(record)), 0);
      }
    }
  });
  std::vector<std::uint8_t> bytes(kRecord * kRecords);
  for (int read = 0; read < 2000; ++read) {
    ASSERT_EQ(reader.file->ReadAtGuarded(0, bytes), 0);
    for (std::size_t r = 0; r < kRecords; ++r) {
      const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(r * kRecord);
      ASSERT_EQ(std::count(begin, begin + kRecord, *begin), static_cast<std::ptrdiff_t>(kRecord)) << "record " << r;
    }
  }
  // Has to come before the join, as the writer loops until it sees the flag.
  stop = true;
  writing.join();
}

TEST_F(FileTest, AReaderKeepsTheFileItOpenedWhenANewOneIsRenamedOverIt) {
  std::ofstream(path_) << "old";
  LockedFile reader = OpenForReading(path_);
  ASSERT_TRUE(reader.file);
  // The rename takes only the name away from the old file; the reader's open handle keeps its
  // content alive. The reader also does not stand in the way of the exclusive lock.
  ASSERT_EQ(ReplaceFileContents(path_, AsBytes("new"), LockKind::kExclusive).error, 0);
  std::array<std::uint8_t, 3> bytes{};
  ASSERT_EQ(reader.file->ReadAtGuarded(0, bytes), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
}

TEST_F(FileTest, AFolderIsNoFileAndAnEmptyNameIsNone) {
  // POSIX lets a folder be opened for reading, so success of the system call alone would not be
  // enough to tell it from a file.
  EXPECT_FALSE(File::Open(folder_.string(), OpenMode::kRead));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(File::Open("", OpenMode::kRead));
  EXPECT_EQ(errno, ENOENT);
}

// What another program does between our open and our lock.
enum class InTheGap { kReplaceAndLetGo, kReplaceAndHold, kRemove };

// The hook runs after the open and before the lock, when the opened file may no longer be the one
// at the path. The lock must then end up on the current file, or the call must report why it
// cannot.
TEST_F(FileTest, ALockTakenAcrossARenameHoldsTheFileAtThePath) {
  struct Case {
    const char* what;
    InTheGap gap;
    OpenMode mode;
    int error;
  };
  const Case cases[] = {
      {"replaced, then let go", InTheGap::kReplaceAndLetGo, OpenMode::kReadWrite, 0},
      {"replaced and held", InTheGap::kReplaceAndHold, OpenMode::kReadWrite, EWOULDBLOCK},
      {"removed", InTheGap::kRemove, OpenMode::kReadWrite, ENOENT},
      {"removed, may be created", InTheGap::kRemove, OpenMode::kCreateReadWrite, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(path_, std::ios::trunc) << "old";
    std::optional<File> otherProgram;
    int gaps = 0;
    const auto gap = [&] {
      // Acts the first time only: a further attempt by OpenLocked runs the hook again and must
      // find the path settled.
      if (gaps++ > 0) return;
      if (c.gap == InTheGap::kRemove) {
        fs::remove(path_);
        return;
      }
      ReplaceResult r = ReplaceFileContents(path_, AsBytes("new"), LockKind::kExclusive);
      ASSERT_EQ(r.error, 0);
      // Moved out of the hook so that the rival's lock outlives it; otherwise it ends with r, as
      // in the case that lets go.
      if (c.gap == InTheGap::kReplaceAndHold) otherProgram = std::move(r.file);
    };
    LockedFile locked = OpenLocked(path_, c.mode, LockKind::kExclusive, gap);
    EXPECT_EQ(locked.error, c.error);
    if (c.error != 0) continue;
    ASSERT_TRUE(locked.file);
    // What is written through the lock reaches the file at the path, not a lost one.
    std::uint64_t size = 0;
    ASSERT_EQ(locked.file->Size(size), 0);
    // Appending tells the cases apart: "new" has size 3 and becomes "new+", while a newly created
    // file has size 0 and holds just "+".
    ASSERT_EQ(locked.file->WriteAt(size, AsBytes("+")), 0);
    EXPECT_EQ(Content(), c.gap == InTheGap::kRemove ? "+" : "new+");
  }
}

TEST_F(FileTest, TakingTheLockRemovesOnlyStaleTemporariesOfThatFile) {
  std::ofstream(path_) << "x";
  // Besides the temporaries of killed rewrites: a rewrite in progress, names near the pattern,
  // another file's temporaries, and the user's own copies with six letters after the dot.
  for (const char* name : {"DATA.dlxtmp-a1B2c3", "DATA.dlxtmp-Zz9yY8", "DATA.dlxtmp-live01", "DATA.dlxtmp-a1B2c",
                           "DATA.dlxtmp-a1B2c3x", "DATA.dlxtmp-a1-2c3", "OTHER.dlxtmp-a1B2c3", "DATAX.dlxtmp-a1B2c3",
                           "DATA.a1B2c3", "DATA.backup", "DATA.before"}) {
    std::ofstream(folder_ / name) << "t";
  }
  // Names that fit the pattern but belong to a folder and a link, which must stay.
  fs::create_directory(folder_ / "DATA.dlxtmp-dir123");
  fs::create_symlink(path_, folder_ / "DATA.dlxtmp-lnk123");
  std::optional<File> live = File::Open((folder_ / "DATA.dlxtmp-live01").string(), OpenMode::kRead);
  ASSERT_TRUE(live);
  // This lock is what marks the temporary as a rewrite in progress; its name looks like that of a
  // stale one.
  ASSERT_EQ(live->Lock(LockKind::kExclusive), 0);

  // Opening with the lock does the sweep itself. Of the 14 entries only the a1B2c3 and Zz9yY8
  // temporaries of DATA go.
  ASSERT_EQ(OpenLocked(path_, OpenMode::kReadWrite, LockKind::kExclusive).error, 0);
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder_)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left,
            (std::set<std::string>{"DATA", "DATA.dlxtmp-live01", "DATA.dlxtmp-a1B2c", "DATA.dlxtmp-a1B2c3x",
                                   "DATA.dlxtmp-a1-2c3", "OTHER.dlxtmp-a1B2c3", "DATAX.dlxtmp-a1B2c3", "DATA.a1B2c3",
                                   "DATA.backup", "DATA.before", "DATA.dlxtmp-dir123", "DATA.dlxtmp-lnk123"}));
}

TEST_F(FileTest, ARewriteSurvivesASweepForStaleTemporaries) {
  std::ofstream(path_) << "old";
  // Run with and without a requested lock: the temporary has to withstand the sweep even when the
  // caller wants no lock.
  for (const std::optional<LockKind> lock :
       {std::optional<LockKind>(LockKind::kExclusive), std::optional<LockKind>()}) {
    // Sweeps at two steps, before the temporary has taken the file's place; losing it there would
    // spoil the replacement.
    const auto sweep = [this](ReplaceStep step) {
      if (step == ReplaceStep::kWriteTemporary || step == ReplaceStep::kRename) RemoveStaleTemporaries(path_);
    };
    EXPECT_EQ(ReplaceFileContents(path_, AsBytes("new"), lock, sweep).error, 0);
    EXPECT_EQ(Content(), "new");
    // Puts the old text back, so the second round cannot pass on the first one's result.
    std::ofstream(path_, std::ios::trunc) << "old";
  }
}

TEST_F(FileTest, AFullDiskIsADiskWriteError) {
  // On Linux every write to this device fails with ENOSPC, which gives a full disk without filling
  // one.
  std::optional<File> full = File::Open("/dev/full", OpenMode::kReadWrite);
  ASSERT_TRUE(full);
  const int error = full->Write(AsBytes("x"));
  EXPECT_EQ(error, ENOSPC);
  EXPECT_EQ(RunTimeErrorCodeForErrno(error, IoDirection::kWrite), 101);
  EXPECT_EQ(RunTimeErrorReport(101), "Runtime error 101: disk write error");
}

}  // namespace
}  // namespace dlx
