// The font the UI tests bake: the build's copy of DejaVu Sans, or the system's before the
// content target has run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::testing_font {

inline std::vector<std::uint8_t> ReadFontBytes(const char* name = "DejaVuSans.ttf") {
  std::filesystem::path path = std::filesystem::path(TEST_BINARY_DIR) / "content/fonts" / name;
  if (!std::filesystem::exists(path)) path = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name;
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace engine::testing_font
