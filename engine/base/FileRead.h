// Reading a whole file: the one place where the engine opens a file to read it (content files,
// and the pictures and sounds the tests read back), so a platform whose files are no plain
// file system (an Android package's assets, read through SDL's RWops) changes only this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FileRead {
  enum class Status { Ok, CannotOpen, TooLarge, CannotRead };
  Status status = Status::Ok;
  /// With TooLarge: the file's size, when the file system told it before reading.
  std::optional<std::uintmax_t> size;

  bool Ok() const { return status == Status::Ok; }
};

/// Reads the file at `path` into `bytes`, never more than `limit` bytes: a larger file, or one
/// that grows past it while it is read, is TooLarge.
FileRead ReadWholeFile(const std::string& path, std::string& bytes,
                       std::size_t limit = std::numeric_limits<std::size_t>::max());
FileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                       std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace engine
