// Reading files: the one place where the engine opens a file to read it (content files, and the
// pictures and sounds the tests read back), whole or in parts, so a platform whose files are no
// plain file system (an Android package's assets, read through SDL's RWops) changes only this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <memory>
#include <optional>
#include <span>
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

/// A file opened to read parts of it: ranges anywhere, or on from the last read, in blocks.
/// Only the bytes the file held when it was opened are ever read, so the limit it was opened
/// with holds even when the file grows; a file that shrinks or goes reads short, never fails.
class FileReader {
 public:
  FileReader();
  ~FileReader();
  FileReader(FileReader&& other) noexcept;
  FileReader& operator=(FileReader&& other) noexcept;

  /// Opens the file at `path` (closing any open before): CannotOpen when it is missing or no
  /// regular file, TooLarge (with its size) when it holds more than `limit` bytes.
  FileRead Open(const std::string& path, std::size_t limit = std::numeric_limits<std::size_t>::max());
  bool IsOpen() const { return stream != nullptr; }
  /// The file's size in bytes when it was opened (0 when none is open).
  std::uint64_t size() const { return openedSize; }
  /// Where the next ReadOn starts: the end of the last read, or where Seek put it.
  std::uint64_t position() const { return next; }

  /// Reads into `into` from byte `offset`: the count read, less than `into.size()` at the end of
  /// the file (or where it was cut since), 0 at or past it.
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into);
  /// Reads on from position(), as ReadAt does.
  std::size_t ReadOn(std::span<std::uint8_t> into) { return ReadAt(next, into); }
  /// Moves position() to `offset` (past the end is allowed: reads there give nothing).
  void Seek(std::uint64_t offset) { next = offset; }

 private:
  std::unique_ptr<std::ifstream> stream;
  std::uint64_t openedSize = 0;
  std::uint64_t next = 0;
  // Where the stream stands, so reading on needs no seek; kUnknown after a short read.
  static constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t streamAt = 0;
};

}  // namespace engine
