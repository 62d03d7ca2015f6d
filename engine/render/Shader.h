// A shader: the GL programs of one shader file (`*.glsl`), one per pass, drawn in order.
//
// File format. A shader file is GLSL ES 3.00 split into sections by pragma lines:
//
//   // lines before the first pragma: shared by every stage of every pass (uniforms, helpers)
//   uniform vec4 _Color;
//   #pragma vertex            -- the lines that follow, up to the next section, are the vertex stage
//   in vec3 inPosition; ...   void main() { ... }
//   #pragma fragment          -- the fragment stage
//   out vec4 fragColor;       void main() { ... }
//
// A file with several passes starts each with `#pragma pass NAME`; lines between it and the
// pass's first section are shared by that pass's two stages; every pass needs its own
// `#pragma vertex` and `#pragma fragment`. `#pragma blend off|alpha|additive` inside a pass
// fixes its blending (otherwise: off for meshes and image passes, alpha for sprites and lines).
// `#pragma include "shaders/common/sprite_vertex.glsl"` puts the lines of that file (a path
// relative to the content folder, confined to it like every asset path) in its place, as if
// written there: pragmas included. Included files may include others, up to 8 deep; a cycle,
// a deeper include or a file that is missing or may not be read is a problem at the include
// line. A file that other shader files include is checked as part of them, not on its own.
// Two pragmas declare what the shader writes, so the renderer may draw less for the same pixels
// (each once per file): `#pragma image opaque|opaque-copy|alpha-edges` for image passes and
// `#pragma frame-alpha A` for sprites (see ImageOutput and frameAlpha in ShaderSource.h).
// Other pragmas are left to GLSL. The loader adds `#version 300 es` (write none, or exactly
// that one) and, in fragment stages, `precision highp float; precision highp int;`.
// Compile and link errors are reported as "FILE:LINE: message", naming the file (the shader
// file or an included one) and its own line where the offending line stands.
//
// What the renderer supplies:
//   vertex inputs   vec3 inPosition (0), vec3 inNormal (1), vec2 inTexCoord (2), vec4 inColor (3);
//                   meshes get the item colour as a constant inColor; image passes draw one
//                   full-screen triangle with inPosition in clip space (z = 0).
//   uniforms        mat4 uModel, uView, uProjection, uViewProjection; mat3 uNormalMatrix;
//                   vec3 uLightDirection (towards which the light shines, world, unit);
//                   vec4 uLightColor, uAmbientColor; vec4 uTexelSize (1/w, 1/h, w, h of _MainTex).
//   material        every other active uniform is set from the material's property of the same
//                   name: float <- float, vec4 <- colour or vector, sampler2D <- texture.
//                   Unset: float 0, vec4 (1, 1, 1, 1), texture opaque white.
#pragma once

#include "engine/base/Asset.h"
#include "engine/base/Problem.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ShaderSource.h"

namespace engine {

/// An active uniform of a linked pass.
struct ShaderUniform {
  std::string name;
  unsigned type = 0;  // GL type enum (GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...)
  int location = -1;
};

/// One compiled pass. Renderer use.
struct ShaderPass {
  ShaderPassSource source;
  unsigned program = 0;
  unsigned context = 0;
  std::vector<ShaderUniform> uniforms;

  /// The location of uniform `name` in the linked program, or -1.
  [[nodiscard]] int Location(const std::string& name) const;
};

class Shader {
 public:
  /// Parses `text` (the contents of file `fileName`, its includes read through `include`) and,
  /// when a GL context is live, compiles it. Every problem goes to `problems`; the result is
  /// null when there were any.
  static std::shared_ptr<Shader> FromText(const std::string& text, const std::string& fileName,
                                          std::vector<std::string>& problems,
                                          const ShaderIncludeReader& include = nullptr);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  [[nodiscard]] const std::string& Name() const { return name; }
  [[nodiscard]] int PassCount() const { return static_cast<int>(passes.size()); }
  /// What `#pragma image` declares of its output as an image pass.
  [[nodiscard]] ImageOutput DeclaredImageOutput() const { return imageOutput; }
  /// The alpha that `#pragma frame-alpha` declares it writes as a sprite; negative when none.
  [[nodiscard]] float DeclaredFrameAlpha() const { return frameAlpha; }
  /// Pass `index`, compiled for the live context (compiling again after a context change).
  /// Null when it does not compile (the problem is logged to standard error once).
  ShaderPass* PreparePass(int index);

 private:
  Shader() = default;
  bool Compile(std::vector<std::string>& problems);

  std::string name;
  std::vector<std::string> files;  // the file's name and its included files', by GLSL source number
  std::vector<ShaderPass> passes;
  ImageOutput imageOutput = ImageOutput::Unknown;
  float frameAlpha = -1;
  bool reportedFailure = false;
};

/// `*.glsl` files; parsed at load (includes read from the store), compiled then when a context
/// is live, else at first use.
template <>
struct AssetTraits<Shader> {
  static std::shared_ptr<Shader> Load(const AssetSource& source, std::vector<Problem>& problems);
};

}  // namespace engine
