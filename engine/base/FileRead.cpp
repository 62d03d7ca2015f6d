/*
 * Reads files whole into a string or byte vector, or in ranges through a stream kept open, and
 * reports the outcome as a status or a byte count. Both whole-file overloads share one chunked
 * loop that holds the limit against the bytes that really arrive. FileReader fixes the size in
 * Open, and later reads are cut to it.
 */
#include "engine/base/FileRead.h"

#include <algorithm>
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
  // The extra byte tells a full file from one too large: with a limit of 10, reading 11 bytes
  // means TooLarge. At the maximum, adding one would wrap to 0.
  const std::size_t ceiling = limit == std::numeric_limits<std::size_t>::max() ? limit : limit + 1;
  std::size_t used = 0;
  // Asking for one byte more than the told size makes the first read meet the end: a 100-byte file
  // is asked for 101, and the loop stops without another chunk.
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
  // Reaching the end sets the eof and fail bits too, so only the bad bit counts as a read error.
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

FileReader::FileReader() = default;
FileReader::~FileReader() = default;
FileReader::FileReader(FileReader&& other) noexcept = default;
FileReader& FileReader::operator=(FileReader&& other) noexcept = default;

FileRead FileReader::Open(const std::string& path, std::size_t limit) {
  // Cleared first, so a failed Open leaves the reader closed with size 0.
  stream.reset();
  openedSize = next = streamAt = 0;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {FileRead::Status::CannotOpen, {}};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {FileRead::Status::CannotOpen, {}};
  if (size > limit) return {FileRead::Status::TooLarge, size};
  auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*in) return {FileRead::Status::CannotOpen, {}};
  stream = std::move(in);
  openedSize = size;
  return {};
}

std::size_t FileReader::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
  if (!stream || offset >= openedSize || into.empty()) return 0;
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), openedSize - offset));
  if (offset != streamAt) {
    stream->clear();  // a short read before (the file cut since) leaves the stream failed
    if (!stream->seekg(static_cast<std::streamoff>(offset))) {
      streamAt = kUnknown;
      return 0;
    }
  }
  stream->read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(count));
  const auto got = static_cast<std::size_t>(stream->gcount());
  // kUnknown equals no offset that passes the test at the top, so the next read clears the stream
  // and seeks.
  streamAt = got == count ? offset + got : kUnknown;
  next = offset + got;
  return got;
}

}  // namespace engine
