// Feeds a tar archive of shader files to the shader source splitter: the first file is the
// shader, the others are what its `#pragma include` lines may name. Nothing may crash or hang;
// every problem is placed in a file.
// The GL log locator gets the text as a compiler log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzArchive.h"
#include "engine/render/ShaderSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<fuzz::ArchiveFile> files = fuzz::ReadArchive(input);
  if (files.empty()) return 0;
  const engine::ShaderIncludeReader include = [&](const std::string& path, std::string& text, std::string& name,
                                                  std::string& problem) {
    for (const fuzz::ArchiveFile& file : files)
      if (file.name == path) {
        text = std::string(file.bytes);
        name = "content/" + file.name;
        return true;
      }
    problem = "asset \"" + path + "\" not found";
    return false;
  };
  const std::string main = "content/" + files[0].name;
  const engine::ShaderSourceParse parse = engine::ParseShaderSource(files[0].bytes, main, include);
  if (parse.files.empty() || parse.files[0] != main) std::abort();
  for (const std::string& problem : parse.problems)
    if (problem.find(':') == std::string::npos) std::abort();
  (void)engine::ShaderIncludePaths(files[0].bytes);
  (void)engine::LocateShaderLog(files[0].bytes, parse.files, 1);
  return 0;
}
