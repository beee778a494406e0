#include "core/system/buffered_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/system/run_time_error.h"
#include "testing/scratch_folder.h"

namespace dlx {
namespace {

class BufferedIoTest : public ::testing::Test {
 protected:
  std::string Content() const { return testing_support::ReadFileBytes(path_); }
  testing_support::ScratchFolder scratch_{"dlx_writer"};
  const std::string path_ = (scratch_ / "OUT").string();
};

// Small buffers fill every few bytes; the bytes must still arrive whole and in order, those
// wider than the buffer too.
TEST_F(BufferedIoTest, BytesArriveInOrderAcrossFullBuffers) {
  std::optional<File> file = File::Open(path_, OpenMode::kCreateReadWrite);
  ASSERT_TRUE(file);
  std::string expected;
  {
    FileWriter out(*file, 16);
    for (int i = 0; i < 2000; ++i) {
      const std::string piece = std::to_string(i) + (i % 3 == 0 ? "," : ";");
      expected += piece;
      out.Write(piece);
      if (i % 500 == 0) {
        const std::string wide(40, 'w');  // wider than the buffer: written through
        out.Write(wide);
        expected += wide;
      }
      if (i % 700 == 0) out.Write(std::string_view());
    }
    out.Flush();
  }
  ASSERT_EQ(file->Close(), 0);
  EXPECT_EQ(Content(), expected);
}

// A failed write comes back as the disk write error, at the latest when the caller flushes,
// never as success.
TEST_F(BufferedIoTest, AFullDiskIsReportedToTheCaller) {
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

std::string ReadWhole(ByteSource& source) {
  std::string text;
  for (auto chunk = source.NextChunk(); !chunk.empty(); chunk = source.NextChunk()) {
    text.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
  }
  return text;
}

// A regular file and a pipe both give every byte in order, then nothing however often asked.
TEST_F(BufferedIoTest, ReaderGivesEveryByteInOrderThenNothing) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += std::to_string(i) + "\r\n";
  std::ofstream(path_, std::ios::binary) << text;
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ASSERT_EQ(::write(pipeEnds[1], text.data(), 4000), 4000);
  ::close(pipeEnds[1]);
  for (const std::string& path : {path_, "/proc/self/fd/" + std::to_string(pipeEnds[0])}) {
    SCOPED_TRACE(path);
    std::optional<File> file = File::Open(path, OpenMode::kRead);
    ASSERT_TRUE(file);
    FileReader reader(*file, 7);
    EXPECT_EQ(ReadWhole(reader), path == path_ ? text : text.substr(0, 4000));
    EXPECT_TRUE(reader.NextChunk().empty());
  }
  ::close(pipeEnds[0]);
}

}  // namespace
}  // namespace dlx
