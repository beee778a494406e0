/*
 * Checks that the splitter gives the same lines from memory and from a file, and how it stops at
 * the limit and at a read error. SplitAll drives Next until something other than a line comes back
 * and keeps that status, which the first two tests compare along with the lines.
 */
#include "core/text/text_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/system/file.h"

namespace dlx {
namespace {

struct Split {
  std::vector<std::string> lines;
  TextLines::Status last;
};

Split SplitAll(TextLines& lines) {
  Split out;
  std::string line;
  while ((out.last = lines.Next(line)) == TextLines::Status::kLine) out.lines.push_back(line);
  return out;
}

// The literals in kCases break off after \x1A because a hex escape would take a following a or c
// as a further digit.
struct Case {
  std::string text;
  std::vector<std::string> lines;
};

// clang-format off
const Case kCases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\nb\rc\r\n\r\n", {"a", "b", "c", ""}},
    {"\r\r\n\n", {"", "", ""}},
    {"a\n\rb", {"a", "", "b"}},
    {"a\r\nb\x1A" "c\r\nd", {"a", "b"}},
    {"a\r\x1A\n", {"a"}},
    {"\x1A" "a", {}},
};
// clang-format on

TEST(TextLines, SplitTheSameFromMemoryAndThroughAnyBuffer) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("dlx_lines_" + std::to_string(::getpid()))).string();
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    TextLines memory(c.text);
    const Split fromMemory = SplitAll(memory);
    EXPECT_EQ(fromMemory.lines, c.lines);
    EXPECT_EQ(fromMemory.last, TextLines::Status::kEnd);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened below.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
    // One and two bytes at a time put every CR LF across a refill somewhere.
    for (const std::size_t buffer : {std::size_t{1}, std::size_t{2}, std::size_t{4096}}) {
      std::optional<File> file = File::Open(path, OpenMode::kRead);
      ASSERT_TRUE(file);
      TextLines fromFile(*file, buffer);
      const Split split = SplitAll(fromFile);
      EXPECT_EQ(split.lines, c.lines) << buffer;
      EXPECT_EQ(split.last, TextLines::Status::kEnd);
    }
  }
  std::filesystem::remove(path);
}

TEST(TextLines, ALineOverTheLimitEndsTheReading) {
  // With a limit of 4, abcd just fits, and the e of abcde is the fifth byte that ends the reading.
  const std::string text = "abcd\r\nabcde\r\nnever read\r\n";
  TextLines lines(text, 4);
  const Split split = SplitAll(lines);
  EXPECT_EQ(split.lines, std::vector<std::string>{"abcd"});
  EXPECT_EQ(split.last, TextLines::Status::kTooLong);
  std::string line;
  EXPECT_NE(lines.Next(line), TextLines::Status::kLine);
}

TEST(TextLines, AReadErrorIsReported) {
  // Opening this file works, but reading at offset 0 meets unmapped memory, which Linux reports as
  // EIO.
  std::optional<File> memory = File::Open("/proc/self/mem", OpenMode::kRead);
  ASSERT_TRUE(memory);
  TextLines lines(*memory, 16);
  std::string line;
  EXPECT_EQ(lines.Next(line), TextLines::Status::kReadError);
  EXPECT_EQ(lines.Error(), EIO);
}

}  // namespace
}  // namespace dlx
