// Fuzz inputs that stand for several files: a tar archive (as `tar -cf` writes it), so seeds
// are made from real content with one command and the fuzzer mutates names and bytes alike.
// Only regular files are read; a name is kept inside the folder it is written to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct ArchiveFile {
  std::string name;  // relative, '/'-separated, no "..", no empty parts
  std::string_view bytes;
};

/// The regular files of a tar archive, at most `maxFiles`, in archive order; a damaged
/// header ends the list.
inline std::vector<ArchiveFile> ReadArchive(std::string_view data, std::size_t maxFiles = 64) {
  constexpr std::size_t kBlock = 512;
  std::vector<ArchiveFile> files;
  std::size_t at = 0;
  while (at + kBlock <= data.size() && files.size() < maxFiles) {
    const std::string_view header = data.substr(at, kBlock);
    if (header[0] == '\0') break;
    std::size_t size = 0;
    for (char c : header.substr(124, 12)) {
      if (c < '0' || c > '7') break;
      size = size * 8 + static_cast<std::size_t>(c - '0');
      if (size > data.size()) return files;
    }
    const char type = header[156];
    at += kBlock;
    if (size > data.size() - at) size = data.size() - at;
    std::string raw(header.substr(0, 100));
    raw.resize(raw.find('\0') == std::string::npos ? raw.size() : raw.find('\0'));
    std::string name;
    for (const auto& part : std::filesystem::path(raw)) {
      const std::string text = part.string();
      if (text.empty() || text == "." || text == ".." || text == "/") continue;
      name += (name.empty() ? "" : "/") + text;
    }
    if ((type == '0' || type == '\0') && !name.empty()) files.push_back({name, data.substr(at, size)});
    at += (size + kBlock - 1) / kBlock * kBlock;
  }
  return files;
}

/// Writes the files under `root` (made empty first); a file whose folder is a file is skipped.
inline void WriteFiles(const std::filesystem::path& root, const std::vector<ArchiveFile>& files) {
  std::error_code error;
  std::filesystem::remove_all(root, error);
  std::filesystem::create_directories(root, error);
  for (const ArchiveFile& file : files) {
    const std::filesystem::path path = root / file.name;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
  }
}

}  // namespace fuzz
