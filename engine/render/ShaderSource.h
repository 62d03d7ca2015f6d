// Splitting a shader file into passes and stages (the file format is described in Shader.h).
// Pure text work: no GL; included files are read through the caller's reader. Each stage text
// carries `#line` directives, so the GL compiler's line numbers are the shader file's own; a line
// of an included file is numbered LINE + 1000000 * (its index in `files`).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a pass blends its output over the target. `Default` leaves it to the drawer:
/// off for meshes and image passes, alpha for sprites and lines.
enum class PassBlend { Default, Off, Alpha, Additive };

struct ShaderPassSource {
  std::string name;  // from `#pragma pass NAME`; empty for a file without passes
  int line = 1;      // where the pass starts in the file
  PassBlend blend = PassBlend::Default;
  std::string vertex;  // complete GLSL ES 3.00 text, `#version` first
  std::string fragment;
};

/// What a shader file declares of its output as an image pass (`#pragma image ...`), which lets
/// an image-pass chain draw less while every pixel comes out the same.
enum class ImageOutput {
  Unknown,     // nothing declared: any alpha
  Opaque,      // `opaque`: writes alpha 1 at every pixel
  OpaqueCopy,  // `opaque-copy`: its source with alpha 1 (so, on an opaque source, the source itself)
  AlphaEdges,  // `alpha-edges`: writes alpha 1, and is its source with alpha 1 at every pixel
               // farther than `_Distance` + 2 pixels on both axes from any pixel of another alpha
};

struct ShaderSourceParse {
  std::vector<ShaderPassSource> passes;
  ImageOutput imageOutput = ImageOutput::Unknown;
  /// `#pragma frame-alpha A`: drawn as a sprite, it writes alpha A (0..1) wherever it draws, at
  /// least wherever its tinted texel is opaque, and blends nothing. Negative: not declared.
  float frameAlpha = -1;
  std::vector<std::string> problems;  // "FILE:LINE: message"
  std::vector<std::string> files;     // the shader file's name, then each included file's
};

/// Reads the file that `#pragma include "path"` names (a content path): its text and the name
/// messages give it; false with `problem` set when the path is not allowed or cannot be read.
using ShaderIncludeReader =
    std::function<bool(const std::string& path, std::string& text, std::string& name, std::string& problem)>;

/// The deepest nesting of includes; a file included at a greater depth is a problem.
inline constexpr int kMaxShaderIncludeDepth = 8;

/// Splits `text` (the contents of the shader file `fileName`) into passes, inserting the files
/// it includes through `include` (without one, every include is a problem).
[[nodiscard]] ShaderSourceParse ParseShaderSource(std::string_view text, const std::string& fileName,
                                                  const ShaderIncludeReader& include = nullptr);

/// The paths that `text` includes directly, as written.
[[nodiscard]] std::vector<std::string> ShaderIncludePaths(std::string_view text);

/// Rewrites a GL info log so that each message reads "FILE:LINE: message", FILE being the one of
/// `files` (the parse's) where the line stands.
[[nodiscard]] std::vector<std::string> LocateShaderLog(std::string_view log, const std::vector<std::string>& files,
                                                       int fallbackLine);

}  // namespace engine
