/*
 * Keeps a material's values in a map from name to a tagged property and uploads them when a draw
 * binds a pass. A setter replaces the whole entry, so a name has one kind at a time, and the
 * getters fall back to a default when the kind does not fit. BindUniforms walks the uniforms of
 * the pass rather than the map, so a property the shader lacks is ignored and a uniform without a
 * property gets a default.
 */
#include "engine/render/Material.h"

#include <array>

#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"

namespace engine {

// Exact, case-sensitive match. BindUniforms skips these names, since its defaults would otherwise
// overwrite what the renderer has set.
bool IsRendererUniform(const std::string& uniformName) {
  static const std::array<std::string, 10> names = {
      "uModel",          "uView",       "uProjection",   "uViewProjection", "uNormalMatrix",
      "uLightDirection", "uLightColor", "uAmbientColor", "uTexelSize",      "uTime"};
  for (const std::string& name : names) {
    if (name == uniformName) return true;
  }
  return false;
}

Material::Material(std::shared_ptr<Shader> shader) : shader(std::move(shader)) {}

void Material::SetFloat(const std::string& property, float value) {
  properties[property] = MaterialProperty{PropertyKind::Float, value, Vector4(0), nullptr};
}

void Material::SetColor(const std::string& property, Color value) {
  properties[property] = MaterialProperty{PropertyKind::Color, 0, value, nullptr};
}

void Material::SetVector(const std::string& property, Vector4 value) {
  properties[property] = MaterialProperty{PropertyKind::Vector, 0, value, nullptr};
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
  // Null removes the entry instead of storing it, so HasProperty turns false as well.
  if (!texture) {
    properties.erase(property);
    return;
  }
  properties[property] = MaterialProperty{PropertyKind::Texture, 0, Vector4(0), std::move(texture)};
}

float Material::GetFloat(const std::string& property) const {
  auto found = properties.find(property);
  return found != properties.end() && found->second.kind == PropertyKind::Float ? found->second.number : 0.0f;
}

Color Material::GetColor(const std::string& property) const {
  auto found = properties.find(property);
  if (found == properties.end()) return Color(1);
  const PropertyKind kind = found->second.kind;
  // Colours and vectors share one storage field, so a value set as either can be read as the
  // other.
  return kind == PropertyKind::Color || kind == PropertyKind::Vector ? found->second.vector : Color(1);
}

Vector4 Material::GetVector(const std::string& property) const {
  auto found = properties.find(property);
  if (found == properties.end()) return Vector4(0);
  const PropertyKind kind = found->second.kind;
  return kind == PropertyKind::Color || kind == PropertyKind::Vector ? found->second.vector : Vector4(0);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
  auto found = properties.find(property);
  // No check of the kind is needed, because the other setters store a null texture.
  return found != properties.end() ? found->second.texture : nullptr;
}

void Material::BindUniforms(const ShaderPass& pass, MainImage mainImage) const {
  int unit = 0;
  for (const ShaderUniform& uniform : pass.uniforms) {
    if (IsRendererUniform(uniform.name)) continue;
    auto found = properties.find(uniform.name);
    const MaterialProperty* property = found != properties.end() ? &found->second : nullptr;
    switch (uniform.type) {
      case GL_FLOAT:
        // Written even when unset: a program keeps its uniform values between draws, so skipping
        // it would leave the number of the material drawn before.
        glUniform1f(uniform.location, property && property->kind == PropertyKind::Float ? property->number : 0.0f);
        break;
      case GL_FLOAT_VEC4: {
        const bool isVector =
            property && property->kind != PropertyKind::Float && property->kind != PropertyKind::Texture;
        const Vector4 value = isVector ? property->vector : Vector4(1);
        glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
        break;
      }
      case GL_SAMPLER_2D: {
        // The draw's own image wins over the material's property, and a render target wins over a
        // texture when both are given.
        const bool isMain = uniform.name == "_MainTex";
        if (isMain && mainImage.target)
          mainImage.target->BindColor(unit);
        else if (isMain && mainImage.texture)
          mainImage.texture->Bind(unit);
        else if (property && property->texture)
          property->texture->Bind(unit);
        else
          WhiteTexture()->Bind(unit);
        // A sampler uniform holds the number of a texture unit, not a texture. Units are counted
        // from 0 over the samplers alone, so each sampler of the pass reads its own.
        glUniform1i(uniform.location, unit);
        ++unit;
        break;
      }
      default: break;
    }
  }
}

}  // namespace engine
