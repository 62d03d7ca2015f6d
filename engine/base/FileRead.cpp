#include "engine/base/FileRead.h"

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

template <class Bytes>
FileRead ReadInto(const std::string& path, Bytes& bytes, std::size_t limit) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > limit) return {FileRead::Status::TooLarge, size};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {FileRead::Status::CannotOpen, {}};
  // The size told is a first guess only: read in chunks up to one byte past the limit, so a file
  // that grows while it is read, or whose size is not told (a pipe), still stops there.
  constexpr std::size_t kChunk = 64 * 1024;
  const std::size_t ceiling = limit == std::numeric_limits<std::size_t>::max() ? limit : limit + 1;
  std::size_t used = 0;
  std::size_t want = error ? kChunk : static_cast<std::size_t>(std::min<std::uintmax_t>(size, ceiling - 1) + 1);
  bytes.clear();
  while (in && used < ceiling) {
    want = std::min(want, ceiling - used);
    bytes.resize(used + want);
    in.read(reinterpret_cast<char*>(bytes.data() + used), static_cast<std::streamsize>(want));
    used += static_cast<std::size_t>(in.gcount());
    want = kChunk;
  }
  bytes.resize(used);
  if (in.bad()) return {FileRead::Status::CannotRead, {}};
  if (used > limit) return {FileRead::Status::TooLarge, {}};
  return {};
}

}  // namespace

FileRead ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
  return ReadInto(path, bytes, limit);
}

FileRead ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit) {
  return ReadInto(path, bytes, limit);
}

}  // namespace engine
