// Splitting a shader file into passes and stages (the file format is described in Shader.h).
// Pure text work: no GL. Each stage text carries `#line` directives, so the GL compiler's line
// numbers are the shader file's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a pass blends its output over the target. `Default` leaves it to the drawer:
/// off for meshes and image passes, alpha for sprites and lines.
enum class PassBlend { Default, Off, Alpha, Additive };

struct ShaderPassSource {
  std::string name;          // from `#pragma pass NAME`; empty for a file without passes
  int line = 1;              // where the pass starts in the file
  PassBlend blend = PassBlend::Default;
  std::string vertex;        // complete GLSL ES 3.00 text, `#version` first
  std::string fragment;
};

struct ShaderSourceParse {
  std::vector<ShaderPassSource> passes;
  std::vector<std::string> problems;  // "FILE:LINE: message"
};

/// Splits `text` (the contents of the shader file `fileName`) into passes.
[[nodiscard]] ShaderSourceParse ParseShaderSource(std::string_view text, const std::string& fileName);

/// Rewrites a GL info log so that each message reads "FILE:LINE: message".
[[nodiscard]] std::vector<std::string> LocateShaderLog(std::string_view log, const std::string& fileName,
                                                       int fallbackLine);

}  // namespace engine
