// Reading whole files within a limit: the one path every content file is read through.
#include <cstdio>
#include <filesystem>
#include <fstream>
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

TEST_P(FileReadLimit, ReadsUpToTheLimitAndNoFurther) {
  const std::string path = (std::filesystem::temp_directory_path() / "file-read-limit.bin").string();
  std::ofstream(path, std::ios::binary) << std::string(GetParam().fileBytes, 'x');
  std::string bytes = "old";
  const FileRead read = ReadWholeFile(path, bytes, GetParam().limit);
  std::remove(path.c_str());
  EXPECT_EQ(read.status, GetParam().status);
  if (read.Ok()) {
    EXPECT_EQ(bytes, std::string(GetParam().fileBytes, 'x'));
  }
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
  const FileRead read = ReadWholeFile("/proc/self/status", bytes, 10);
  EXPECT_EQ(read.status, FileRead::Status::TooLarge);
  EXPECT_FALSE(read.size);
  EXPECT_TRUE(ReadWholeFile("/proc/self/status", bytes).Ok());
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
}

}  // namespace
}  // namespace engine
