// A material: a shader plus named properties (float, colour, vector, texture), each set on the
// shader's uniform of the same name when drawing. Renderers that share a material hold one
// object (std::shared_ptr<Material>); changing it changes all of them.
#pragma once

#include "engine/base/Asset.h"
#include "engine/base/Problem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/space/Math.h"

namespace engine {

class RenderTarget;

enum class PropertyKind { Float, Color, Vector, Texture };

struct MaterialProperty {
  PropertyKind kind = PropertyKind::Float;
  float number = 0;
  Vector4 vector{0};
  std::shared_ptr<Texture> texture;
};

/// The image a draw reads as "_MainTex" in place of the material's own: a texture or the
/// colour image of a render target.
struct MainImage {
  Texture* texture = nullptr;
  const RenderTarget* target = nullptr;
};

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader);

  /// The asset path it was loaded from, or empty for one made at run time.
  std::string name;

  [[nodiscard]] const std::shared_ptr<Shader>& GetShader() const { return shader; }
  void SetShader(std::shared_ptr<Shader> newShader) { shader = std::move(newShader); }

  void SetFloat(const std::string& property, float value);
  /// A colour: red, green, blue, alpha, 0..1.
  void SetColor(const std::string& property, Color value);
  void SetVector(const std::string& property, Vector4 value);
  /// A texture; null clears the property (the shader then reads opaque white).
  void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);

  /// The float `property`, or 0 when it is not set or not a float.
  [[nodiscard]] float GetFloat(const std::string& property) const;
  /// The colour `property`, or opaque white when it is not set or not a colour or vector.
  [[nodiscard]] Color GetColor(const std::string& property) const;
  /// The vector `property`, or (0, 0, 0, 0) when it is not set or not a colour or vector.
  [[nodiscard]] Vector4 GetVector(const std::string& property) const;
  /// The texture `property`, or null.
  [[nodiscard]] std::shared_ptr<Texture> GetTexture(const std::string& property) const;
  [[nodiscard]] bool HasProperty(const std::string& property) const { return properties.contains(property); }
  [[nodiscard]] const std::map<std::string, MaterialProperty>& Properties() const { return properties; }

  /// Sets every material uniform of `pass` (its program in use) from the properties: unset
  /// floats 0, vec4 (1, 1, 1, 1), textures white. `mainImage`, when given, is "_MainTex".
  /// Renderer use; needs a live context.
  void BindUniforms(const ShaderPass& pass, MainImage mainImage = {}) const;

 private:
  std::shared_ptr<Shader> shader;
  std::map<std::string, MaterialProperty> properties;
};

/// True for the uniforms the renderer sets itself (uModel, uViewProjection, ...).
[[nodiscard]] bool IsRendererUniform(const std::string& uniformName);

/// `*.material.json` files (format in RenderAssets.h); shader and textures load through the same store.
template <>
struct AssetTraits<Material> {
  static std::shared_ptr<Material> Load(const AssetSource& source, std::vector<Problem>& problems);
};

}  // namespace engine
