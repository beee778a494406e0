#include "core/system/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/system/run_time_error.h"
#include "testing/scratch_folder.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;

class FileTest : public testing::Test {
 protected:
  void SetUp() override { path_ = (folder_ / "DATA").string(); }
  std::string Content() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  testing_support::ScratchFolder scratch_{"dlx_file"};
  const fs::path folder_ = scratch_.Path();
  std::string path_;
};

std::span<const std::uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST_F(FileTest, ReplacementKeepsPermissionsAndHoldsTheLock) {
  std::ofstream(path_) << "old";
  ::chmod(path_.c_str(), 0640);
  ReplaceResult r = ReplaceFileContents(path_, AsBytes("new content"), LockKind::kExclusive);
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(Content(), "new content");
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::optional<File> other = File::Open(path_, OpenMode::kRead);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Lock(LockKind::kShared), EWOULDBLOCK);
  // The returned file is the new one: writes through it land in the file at the path.
  ASSERT_EQ(r.file->WriteAt(0, AsBytes("N")), 0);
  EXPECT_EQ(Content(), "New content");
}

TEST_F(FileTest, ReplacementThroughALinkReplacesTheFileItNames) {
  const std::string real = (folder_ / "REAL").string();
  std::ofstream(real) << "old";
  fs::create_symlink(real, path_);
  ASSERT_EQ(ReplaceFileContents(path_, AsBytes("new"), std::nullopt).error, 0);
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
  a->Close();
  b->Close();
  EXPECT_EQ(c->Lock(LockKind::kExclusive), 0);
}

TEST_F(FileTest, AFolderIsNoFileAndAnEmptyNameIsNone) {
  EXPECT_FALSE(File::Open(folder_.string(), OpenMode::kRead));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(File::Open("", OpenMode::kRead));
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileTest, AFullDiskIsADiskWriteError) {
  std::optional<File> full = File::Open("/dev/full", OpenMode::kReadWrite);
  ASSERT_TRUE(full);
  const int error = full->Write(AsBytes("x"));
  EXPECT_EQ(error, ENOSPC);
  EXPECT_EQ(RunTimeErrorCodeForErrno(error, IoDirection::kWrite), 101);
  EXPECT_EQ(RunTimeErrorReport(101), "Runtime error 101: disk write error");
}

}  // namespace
}  // namespace dlx
