// Reading files whole or in parts within a limit: the one path every content file is read through.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/FileRead.h"

namespace engine {
namespace {

struct Case {
  std::size_t fileBytes;
  std::size_t limit;
  FileRead::Status status;
};

class FileReadLimit : public testing::TestWithParam<Case> {};

// The limit is inclusive: a file of exactly `limit` bytes is read, one byte more is refused.
TEST_P(FileReadLimit, ReadsUpToTheLimitAndNoFurther) {
  const std::string path = (std::filesystem::temp_directory_path() / "file-read-limit.bin").string();
  std::ofstream(path, std::ios::binary) << std::string(GetParam().fileBytes, 'x');
  // Old content must be replaced, not added to. The empty files show it best, as their result has
  // to be "" and not "old".
  std::string bytes = "old";
  const FileRead read = ReadWholeFile(path, bytes, GetParam().limit);
  std::remove(path.c_str());
  EXPECT_EQ(read.status, GetParam().status);
  if (read.Ok()) {
    EXPECT_EQ(bytes, std::string(GetParam().fileBytes, 'x'));
  }
  // A refusal tells the file's real size, such as 11 for the limit of 10.
  if (read.status == FileRead::Status::TooLarge) {
    EXPECT_EQ(read.size, GetParam().fileBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FileReadLimit,
                         testing::Values(Case{0, 0, FileRead::Status::Ok}, Case{0, 10, FileRead::Status::Ok},
                                         Case{10, 10, FileRead::Status::Ok}, Case{11, 10, FileRead::Status::TooLarge},
                                         Case{200000, 200000, FileRead::Status::Ok},
                                         Case{200001, 200000, FileRead::Status::TooLarge}));

TEST(FileRead, AMissingFileCannotBeOpened) {
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(ReadWholeFile("/nonexistent/file.bin", bytes).status, FileRead::Status::CannotOpen);
}

// The file system tells /proc files as empty: what is read counts, not what was told.
TEST(FileRead, AFileLongerThanItsToldSizeStopsAtTheLimit) {
  std::string bytes;
  // More than 10 bytes come out of a file told as empty, so the limit must be checked while
  // reading. The result gives no size, since the told one is wrong.
  const FileRead read = ReadWholeFile("/proc/self/status", bytes, 10);
  EXPECT_EQ(read.status, FileRead::Status::TooLarge);
  EXPECT_FALSE(read.size);
  EXPECT_TRUE(ReadWholeFile("/proc/self/status", bytes).Ok());
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
}

// A file of `size` bytes where byte i holds i % 251, so every range's bytes are known.
std::string WriteCountingFile(const std::string& name, std::size_t size) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::string bytes(size, '\0');
  // 251 is prime, so the pattern does not line up with blocks of a power of two: 4096 % 251 is 80,
  // and a block read from the wrong place shows.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

// Tells whether the bytes are those WriteCountingFile put at `from` and after. An empty span
// passes, so callers check the number of bytes read as well.
bool HoldsCount(std::span<const std::uint8_t> bytes, std::uint64_t from) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] != (from + i) % 251) return false;
  return true;
}

// `got` is what a file of 1000 bytes can give: the smaller of `wanted` and the bytes left after
// `offset`, or 0 from the end on.
struct Range {
  std::uint64_t offset;
  std::size_t wanted;
  std::size_t got;
};

class FileReaderRange : public testing::TestWithParam<Range> {};

TEST_P(FileReaderRange, ReadsWhatTheFileHoldsThereAndNoMore) {
  const std::string path = WriteCountingFile("file-reader-range.bin", 1000);
  FileReader file;
  ASSERT_TRUE(file.Open(path).Ok());
  EXPECT_EQ(file.size(), 1000u);
  // The fill value shows which bytes ReadAt left alone: those after `got` must still hold it.
  std::vector<std::uint8_t> bytes(GetParam().wanted, 0xee);
  EXPECT_EQ(file.ReadAt(GetParam().offset, bytes), GetParam().got);
  EXPECT_TRUE(HoldsCount(std::span(bytes).first(GetParam().got), GetParam().offset));
  EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(GetParam().got), bytes.end(),
                          [](std::uint8_t byte) { return byte == 0xee; }));
  std::remove(path.c_str());
}

// Offset 995 has only 5 bytes left of the 10 wanted, and offset 1000 is the end itself. With
// ~0ull, offset plus wanted would wrap round to 9 and look like a place inside the file, so that
// sum cannot serve as the check for the end.
INSTANTIATE_TEST_SUITE_P(Ranges, FileReaderRange,
                         testing::Values(Range{0, 10, 10}, Range{500, 300, 300}, Range{990, 10, 10}, Range{995, 10, 5},
                                         Range{999, 1, 1}, Range{0, 5000, 1000}, Range{1000, 1, 0}, Range{1001, 10, 0},
                                         Range{1u << 31, 10, 0}, Range{~0ull, 10, 0}, Range{10, 0, 0}));

TEST(FileReader, ReadsOnInBlocksFromWhereTheLastReadOrSeekEnded) {
  const std::string path = WriteCountingFile("file-reader-blocks.bin", 70000);
  FileReader file;
  ASSERT_TRUE(file.Open(path).Ok());
  std::vector<std::uint8_t> block(4096);
  std::uint64_t total = 0;
  // 70000 bytes make 17 full blocks of 4096 and a last one of 368. The read after that gives 0,
  // which ends the loop.
  while (const std::size_t got = file.ReadOn(block)) {
    EXPECT_TRUE(HoldsCount(std::span(block).first(got), total));
    total += got;
    EXPECT_EQ(file.position(), total);
  }
  EXPECT_EQ(total, 70000u);
  file.Seek(123);
  ASSERT_EQ(file.ReadOn(std::span(block).first(10)), 10u);
  EXPECT_TRUE(HoldsCount(std::span(block).first(10), 123));
  // ReadAt moves the position too: 10 bytes read at 60000 leave it at 60010, where the next ReadOn
  // starts.
  ASSERT_EQ(file.ReadAt(60000, std::span(block).first(10)), 10u);
  ASSERT_EQ(file.ReadOn(std::span(block).first(10)), 10u);
  EXPECT_TRUE(HoldsCount(std::span(block).first(10), 60010));
  // Seeking past the end is allowed; the read there just finds nothing.
  file.Seek(80000);
  EXPECT_EQ(file.ReadOn(block), 0u);
  std::remove(path.c_str());
}

// Only the bytes the file held when opened count: a file cut since reads short (and reads again
// before the cut), one grown since stops at its old end, so the limit it was opened with holds.
TEST(FileReader, AFileThatChangesSinceItWasOpenedReadsShortOrStopsAtItsOldEnd) {
  const std::string path = WriteCountingFile("file-reader-changes.bin", 1000);
  FileReader file;
  ASSERT_TRUE(file.Open(path, 1000).Ok());
  std::vector<std::uint8_t> bytes(100);
  std::filesystem::resize_file(path, 950);
  // The file now ends at 950, so 50 of the 100 bytes are left from 900 on.
  EXPECT_EQ(file.ReadAt(900, bytes), 50u);
  EXPECT_TRUE(HoldsCount(std::span(bytes).first(50), 900));
  EXPECT_EQ(file.ReadOn(bytes), 0u);
  // Having hit the early end must not stop later reads of what is still there.
  EXPECT_EQ(file.ReadAt(0, bytes), 100u);
  EXPECT_TRUE(HoldsCount(bytes, 0));
  std::filesystem::resize_file(path, 5000);
  // The file holds 5000 bytes again, but it was opened with 1000, so reading stops there. The
  // content is not compared, because the bytes from 950 on were cut and filled in anew.
  EXPECT_EQ(file.ReadAt(950, bytes), 50u);
  EXPECT_EQ(file.ReadAt(1000, bytes), 0u);
  std::remove(path.c_str());
}

TEST(FileReader, RefusesMissingFilesFoldersAndFilesOverTheLimit) {
  FileReader file;
  EXPECT_EQ(file.Open("/nonexistent/file.bin").status, FileRead::Status::CannotOpen);
  // A folder counts as a file that cannot be opened, though some systems would open it.
  EXPECT_EQ(file.Open(std::filesystem::temp_directory_path().string()).status, FileRead::Status::CannotOpen);
  const std::string path = WriteCountingFile("file-reader-limit.bin", 1000);
  const FileRead tooLarge = file.Open(path, 999);
  EXPECT_EQ(tooLarge.status, FileRead::Status::TooLarge);
  EXPECT_EQ(tooLarge.size, 1000u);
  std::vector<std::uint8_t> bytes(10);
  // A refused file is not kept open: reads give 0 bytes, and the same reader can then open it with
  // a limit that fits.
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.ReadAt(0, bytes), 0u);
  EXPECT_TRUE(file.Open(path, 1000).Ok());
  std::remove(path.c_str());
  // A failed Open also lets go of the file opened before it, so the size goes back to 0 and does
  // not tell of the old file.
  EXPECT_EQ(file.Open(path).status, FileRead::Status::CannotOpen);
  EXPECT_EQ(file.size(), 0u);
}

}  // namespace
}  // namespace engine
