#include "tools/buffered_io.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/run_time_error.h"

namespace dlx {
namespace {

namespace fs = std::filesystem;

class FileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (fs::temp_directory_path() / ("dlx_writer_" + std::to_string(::getpid()))).string();
    fs::remove(path_);
  }
  void TearDown() override { fs::remove(path_); }
  std::string Content() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string path_;
};

// Small buffers force a hand-over to the writing thread every few bytes; the bytes must
// still arrive whole and in order, whichever way they were put in.
TEST_F(FileWriterTest, BytesArriveInOrderAcrossHandOvers) {
  std::optional<File> file = File::Open(path_, OpenMode::kCreateReadWrite);
  ASSERT_TRUE(file);
  std::string expected;
  {
    FileWriter out(*file, 16);
    for (int i = 0; i < 2000; ++i) {
      const std::string piece = std::to_string(i) + (i % 3 == 0 ? "," : ";");
      expected += piece;
      if (i % 2 == 0) {
        out.Write(piece);
      } else {
        char* room = out.Room(piece.size());
        piece.copy(room, piece.size());
        out.Commit(room + piece.size());
      }
      if (i % 500 == 0) {
        const std::string wide(40, 'w');  // wider than the buffer: written through
        out.Write(wide);
        expected += wide;
      }
    }
    out.Flush();
  }
  ASSERT_EQ(file->Close(), 0);
  EXPECT_EQ(Content(), expected);
}

// A failed write in the writing thread comes back as the disk write error, at the latest
// when the caller flushes, never as success.
TEST_F(FileWriterTest, AFullDiskIsReportedToTheCaller) {
  std::optional<File> full = File::Open("/dev/full", OpenMode::kReadWrite);
  ASSERT_TRUE(full);
  FileWriter out(*full, 64);
  int code = 0;
  try {
    for (int i = 0; i < 100; ++i) out.Write(std::string(50, 'x'));
    out.Flush();
  } catch (const RunTimeError& e) {
    code = e.Code();
  }
  EXPECT_EQ(code, static_cast<int>(RunTimeErrorCode::kDiskWrite));
}

}  // namespace
}  // namespace dlx
